/*
 * Finds the data by testing for the region folder, first under the working directory, then in the
 * install tree of the executable.
 */
#include "velmora/region/DataDirectory.h"

#include <system_error>

#include "velmora/region/RegionFile.h"

namespace fs = std::filesystem;

namespace velmora {

namespace {

bool HoldsRegionFolder(const fs::path& dir)
{
    // With an error code, a path that is missing or cannot be examined counts as no folder instead
    // of throwing.
    std::error_code error;
    return fs::is_directory(dir / RegionDataDir, error);
}

}  // namespace

fs::path InstalledDataDirectory(const fs::path& executable)
{
    // /opt/x/bin/app gives /opt/x/share/velmora.
    return executable.parent_path().parent_path() / "share" / "velmora";
}

fs::path RunningExecutable()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

std::optional<fs::path> FindDataDirectory(const fs::path& workingDir, const fs::path& executable)
{
    if (HoldsRegionFolder(workingDir))
        return workingDir;
    if (!executable.empty()) {
        fs::path installed = InstalledDataDirectory(executable);
        if (HoldsRegionFolder(installed))
            return installed;
    }
    return std::nullopt;
}

fs::path RegionFolderOf(const fs::path& given)
{
    // A path without the subfolder is taken to be the region folder itself.
    return HoldsRegionFolder(given) ? given / RegionDataDir : given;
}

}  // namespace velmora
