#include "velmora/platform/ShellLaunch.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

namespace velmora {

namespace {

// Runs the program with its standard streams on the null device. The process object has
// no owner and deletes itself when the program ends: a program still running when we end
// is left running, as a detached one would be.
void StartWatched(const LaunchRequest& request)
{
    QStringList arguments;
    for (const std::string& argument : request.arguments)
        arguments << QString::fromStdString(argument);
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    const std::function<void()> onFailure = request.onFailure;
    const auto fail = [onFailure] {
        if (onFailure)
            onFailure();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, fail](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            fail();
            process->deleteLater();
        }
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int exitCode, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || exitCode != 0)
                             fail();
                         process->deleteLater();
                     });
    process->start(QString::fromStdString(request.program), arguments);
}

ProcessLauncher& Launcher()
{
    static ProcessLauncher launcher = StartWatched;
    return launcher;
}

}  // namespace

ProcessLauncher SetProcessLauncher(ProcessLauncher launcher)
{
    ProcessLauncher previous = std::move(Launcher());
    Launcher() = launcher ? std::move(launcher) : ProcessLauncher(StartWatched);
    return previous;
}

void Launch(const LaunchRequest& request)
{
    Launcher()(request);
}

void OpenWithDesktopHandler(const std::string& relativePath, std::function<void()> notOpened)
{
    // An absolute path: a handler that is already running elsewhere has another directory.
    const QString path = QDir::current().absoluteFilePath(QString::fromStdString(relativePath));
    Launch({"xdg-open", {path.toStdString()}, std::move(notOpened)});
}

}  // namespace velmora
