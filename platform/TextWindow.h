#pragma once
// A plain window that shows a text read-only, over its owner and without blocking it.
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace velmora {

// A line longer than this is shown in pieces of this length.
inline constexpr qsizetype MaxShownLineLength = 1000;

// The text with a line break inserted wherever a line reaches maxLineLength characters.
QString BreakLongLines(const QString& text, qsizetype maxLineLength);

// Opens a new window owned by owner (closed with it, deleted when closed; Esc and Ctrl+W
// close it), placed over the owner within the screen, and returns its text field. Screen
// readers know it as a window named by its title.
QPlainTextEdit* ShowTextWindow(QWidget* owner, const QString& title, const QString& text);

}  // namespace velmora
