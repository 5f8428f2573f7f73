#pragma once
// Where the program's data lies: the directory holding the region folder (RegionDataDir)
// and the instruction file.
#include <filesystem>
#include <optional>

namespace velmora {

// The installed data directory of a program: ../share/velmora beside the directory of
// the executable, so that any install prefix, a staged tree or a moved one all work.
std::filesystem::path InstalledDataDirectory(const std::filesystem::path& executable);

// The running program's own file (from /proc/self/exe); empty when it cannot be told.
std::filesystem::path RunningExecutable();

// The working directory when it holds the region folder, otherwise the installed data
// directory of executable when that one holds it, otherwise nothing.
std::optional<std::filesystem::path> FindDataDirectory(const std::filesystem::path& workingDir,
                                                       const std::filesystem::path& executable);

// A directory given by the user: the data directory (holding the region folder) or the
// region folder itself. Returns the region folder.
std::filesystem::path RegionFolderOf(const std::filesystem::path& given);

}  // namespace velmora
