#include "velmora/platform/TextWindow.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

#include "velmora/platform/WindowPlacement.h"

namespace velmora {

QString BreakLongLines(const QString& text, qsizetype maxLineLength)
{
    QString result;
    result.reserve(text.size() + text.size() / maxLineLength);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n')) {
            lineStart = i + 1;
        } else if (i - lineStart >= maxLineLength && !c.isLowSurrogate()) {
            result.append(QLatin1Char('\n'));   // never between the halves of a surrogate pair
            lineStart = i;
        }
        result.append(c);
    }
    return result;
}

namespace {

// Qt gives a plain widget the role of a client area even when it is a window of its own,
// which screen readers present as a mere filler: such a window is a window to them.
QAccessibleInterface* PlainWindowAccessible(const QString& className, QObject* object)
{
    if (className != QLatin1String("QWidget") || !object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    return widget->isWindow() ? new QAccessibleWidget(widget, QAccessible::Window) : nullptr;
}

}  // namespace

QPlainTextEdit* ShowTextWindow(QWidget* owner, const QString& title, const QString& text)
{
    static const bool windowRole = [] {
        QAccessible::installFactory(PlainWindowAccessible);
        return true;
    }();
    (void)windowRole;
    auto* window = new QWidget(owner, Qt::Window);
    window->setAccessibleName(title);   // what a screen reader calls the window
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    // A line without breaks costs the layout far more than its size; shown in pieces, every
    // text costs time in proportion to its length.
    auto* field = new QPlainTextEdit(BreakLongLines(text, MaxShownLineLength), window);
    field->setReadOnly(true);
    field->setAccessibleName(title);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    // Esc closes it as it closes the dialogs, and Ctrl+W as it closes an editor's window;
    // without a window manager nothing else would.
    auto* closeWindow = new QAction(window);
    closeWindow->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(closeWindow, &QAction::triggered, window, &QWidget::close);
    window->addAction(closeWindow);
    // Room for about forty Chinese characters a line and thirty lines, as far as the screen allows.
    const QFontMetrics metrics = field->fontMetrics();
    PlaceOverOwner(window, owner, QSize(metrics.horizontalAdvance(QString(44, QChar(0x4E2D))), metrics.lineSpacing() * 32));
    window->show();
    window->activateWindow();   // its keys work at once
    return field;
}

}  // namespace velmora
