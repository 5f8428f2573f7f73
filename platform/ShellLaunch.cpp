#include "platform/ShellLaunch.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

namespace {

void StartDetached(const LaunchRequest& request)
{
    QStringList arguments;
    for (const std::string& argument : request.arguments)
        arguments << QString::fromStdString(argument);
    QProcess::startDetached(QString::fromStdString(request.program), arguments);
}

ProcessLauncher& Launcher()
{
    static ProcessLauncher launcher = StartDetached;
    return launcher;
}

}  // namespace

ProcessLauncher SetProcessLauncher(ProcessLauncher launcher)
{
    ProcessLauncher previous = std::move(Launcher());
    Launcher() = launcher ? std::move(launcher) : ProcessLauncher(StartDetached);
    return previous;
}

void OpenWithDesktopHandler(const std::string& relativePath)
{
    // An absolute path: a handler that is already running elsewhere has another directory.
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(relativePath));
    Launcher()({"xdg-open", {path.toStdString()}});
}
