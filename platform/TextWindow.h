#pragma once
// A plain window that shows a text read-only, beside its owner and without blocking it.
#include <QString>

class QPlainTextEdit;
class QWidget;

namespace velmora {

// Opens a new window owned by owner (closed with it, deleted when closed) and returns
// its text field.
QPlainTextEdit* ShowTextWindow(QWidget* owner, const QString& title, const QString& text);

}  // namespace velmora
