#include "velmora/platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace velmora {

void SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

}  // namespace velmora
