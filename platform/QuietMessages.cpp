/*
 * Puts a filter in front of Qt's message handler and hands what it lets through to the handler it
 * replaced.
 */
#include "velmora/platform/QuietMessages.h"

#include <QString>
#include <QtGlobal>

namespace velmora {

namespace {

QtMessageHandler g_nextHandler = nullptr;

void FilterMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (g_nextHandler)
        g_nextHandler(type, context, message);
}

}  // namespace

void InstallQuietMessageFilter()
{
    // Installing twice would make FilterMessage its own next handler, and it would call itself
    // without end.
    if (!g_nextHandler)
        g_nextHandler = qInstallMessageHandler(FilterMessage);
}

}  // namespace velmora
