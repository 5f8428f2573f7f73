/*
 * Turns dialog-unit coordinates into pixels through the dialog's font. ResolveDialogFont picks the
 * font, BaseUnitsOf measures it, and the conversions scale by that measure, so units must be taken
 * again if the font changes. No state is kept between calls.
 */
#include "velmora/platform/DialogUnits.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace velmora {

namespace {

// Rounded a * b / c, as the dialog manager scales its units.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    // Half of c, which must be positive, is added away from zero before the truncating division:
    // -10 / 4 gives -12 / 4 = -3.
    return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}

}  // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Averages 52 letters, rounded: an advance of 390 gives (15 + 1) / 2 = 8.
    return {(letters / 26 + 1) / 2, metrics.height()};
}

int DialogUnitsToPixelsX(const DialogBaseUnits& units, int x) { return MulDiv(x, units.x, 4); }
int DialogUnitsToPixelsY(const DialogBaseUnits& units, int y) { return MulDiv(y, units.y, 8); }

QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height)
{
    // Sizes round separately from positions: with units.x 7, x 3 plus width 3 ends at 10, yet x 6
    // starts at 11.
    return QRect(DialogUnitsToPixelsX(units, x), DialogUnitsToPixelsY(units, y),
                 DialogUnitsToPixelsX(units, width), DialogUnitsToPixelsY(units, height));
}

QFont ResolveDialogFont(const char* face, int pointSize)
{
    const QStringList candidates = {
        QString::fromUtf8(face), QStringLiteral("SimSun"), QStringLiteral("NSimSun"),
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Source Han Sans SC"), QStringLiteral("WenQuanYi Zen Hei"),
        QStringLiteral("WenQuanYi Micro Hei"),
    };
    QFont font(QString::fromUtf8(face), pointSize, QFont::Normal);
    for (const QString& family : candidates) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            break;
        }
    }
    // Characters the chosen family lacks still come from a Chinese face.
    font.setFamilies(QStringList{font.family()} + candidates);
    return font;
}

}  // namespace velmora
