#pragma once
// Starting another program: no shell, no wait, its output kept off our terminal.
#include <functional>
#include <string>
#include <vector>

namespace velmora {

struct LaunchRequest {
    std::string program;
    std::vector<std::string> arguments;
    // Called later, on the user-interface thread, when the program cannot be started or
    // ends with a failure (a non-zero exit status or a crash). May be empty.
    std::function<void()> onFailure;
};

// Starts a request. Tests put in one that records it, so that no editor starts.
using ProcessLauncher = std::function<void(const LaunchRequest&)>;

// Replaces the launcher; returns the one it replaces. An empty one restores the default.
ProcessLauncher SetProcessLauncher(ProcessLauncher launcher);

// Starts a request through the launcher.
void Launch(const LaunchRequest& request);

// Opens a file of the working directory with the desktop's handler for its type
// (xdg-open, which picks the plain-text editor for a .txt file). notOpened runs when no
// handler could open it.
void OpenWithDesktopHandler(const std::string& relativePath, std::function<void()> notOpened = {});

}  // namespace velmora
