/*
 * Finds a command's region folder and fills the index from it. RegionDirOf settles the path from
 * --data or a search; LoadRegionIndex tests that it is a directory, loads it and words the error
 * when nothing could be opened.
 */
#include "RegionData.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "Diagnostics.h"
#include "velmora/region/DataDirectory.h"
#include "velmora/region/RegionFile.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string WithTrailingSlash(std::string dir)
{
    // back() below needs a non-empty string.
    if (dir.empty())
        dir = "./";
    if (dir.back() != '/')
        dir.push_back('/');
    return dir;
}

}  // namespace

std::string RegionDirOf(const ParsedArguments& arguments)
{
    // An empty --data value counts as the working directory.
    if (const std::optional<std::string> given = arguments.Value("data"))
        return WithTrailingSlash(RegionFolderOf(given->empty() ? "." : *given).string());
    std::error_code error;
    // The error_code overload reports a failure without throwing and then returns an empty path.
    const fs::path working = fs::current_path(error);
    const std::optional<fs::path> found = FindDataDirectory(working, RunningExecutable());
    // The working directory's folder keeps its short relative name in messages.
    if (!found || *found == working)
        return RegionDataDir;
    return WithTrailingSlash((*found / RegionDataDir).string());
}

bool LoadRegionIndex(const std::string& dir, RegionIndex& index, std::string& error)
{
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        // RegionDirOf returns this exact text when its search finds no folder outside the working
        // directory, so the message can name the installed place too.
        if (dir == RegionDataDir) {
            const fs::path installed = InstalledDataDirectory(RunningExecutable());
            error = "region directory " + Quoted(dir) + " found neither in the working directory nor in " +
                    Quoted(installed.string()) + " (give --data DIR: the data directory or its " + Quoted(dir) + ")";
        } else {
            error = "region directory " + Quoted(dir) + " not found (give --data DIR: the data directory or its " +
                    RegionDataDir + ")";
        }
        return false;
    }
    index.Load(dir, ReportUnreadableRegionFile);
    // One opened file is enough to succeed.
    if (index.OpenedFiles() == 0) {
        error = "no readable region file (province name + .kov) in " + Quoted(dir);
        return false;
    }
    return true;
}

}  // namespace velmora
