#pragma once
// Starting another program, detached: no shell, no wait, no check of the result.
#include <functional>
#include <string>
#include <vector>

struct LaunchRequest {
    std::string program;
    std::vector<std::string> arguments;
};

// Starts a request. Tests put in one that records it, so that no editor starts.
using ProcessLauncher = std::function<void(const LaunchRequest&)>;

// Replaces the launcher; returns the one it replaces. An empty one restores the default.
ProcessLauncher SetProcessLauncher(ProcessLauncher launcher);

// Opens a file of the working directory with the desktop's handler for its type
// (xdg-open, which picks the plain-text editor for a .txt file).
void OpenWithDesktopHandler(const std::string& relativePath);
