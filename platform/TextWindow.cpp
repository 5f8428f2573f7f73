#include "velmora/platform/TextWindow.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace velmora {

QPlainTextEdit* ShowTextWindow(QWidget* owner, const QString& title, const QString& text)
{
    auto* window = new QWidget(owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    auto* field = new QPlainTextEdit(text, window);
    field->setReadOnly(true);
    field->setAccessibleName(title);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    // Room for about forty Chinese characters a line and thirty lines.
    const QFontMetrics metrics = field->fontMetrics();
    window->resize(metrics.horizontalAdvance(QString(44, QChar(0x4E2D))), metrics.lineSpacing() * 32);
    window->show();
    return field;
}

}  // namespace velmora
