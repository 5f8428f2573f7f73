#pragma once
// Dialog units: x in quarters of the font's average Latin letter width, y in eighths of
// its height.
#include <QFont>
#include <QRect>

namespace velmora {

struct DialogBaseUnits {
    int x = 0;
    int y = 0;
};

// Base units of a font. The average comes from the advance of "A".."Z" "a".."z", not from
// QFontMetrics::averageCharWidth, which is full-width for CJK fonts.
DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle in dialog units as pixels.
QRect DialogUnitsToPixels(const DialogBaseUnits& units, int x, int y, int width, int height);
int DialogUnitsToPixelsX(const DialogBaseUnits& units, int x);
int DialogUnitsToPixelsY(const DialogBaseUnits& units, int y);

// The template's face at its point size when installed, else the first installed
// Simplified-Chinese font of a short list (without one, Han characters would be drawn
// in Japanese shapes), else whatever fontconfig picks for the face.
QFont ResolveDialogFont(const char* face, int pointSize);

}  // namespace velmora
