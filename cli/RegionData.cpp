#include "RegionData.h"

#include <sys/stat.h>

#include "region/RegionFile.h"

std::string RegionDirOf(const ParsedArguments& arguments)
{
    std::string dir = arguments.Value("data").value_or(RegionDataDir);
    if (dir.empty())
        dir = "./";
    if (dir.back() != '/')
        dir.push_back('/');
    return dir;
}

bool LoadRegionIndex(const std::string& dir, RegionIndex& index, std::string& error)
{
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "region directory '" + dir + "' not found (run where it is, or give --data DIR)";
        return false;
    }
    index.Load(dir);
    if (index.OpenedFiles() == 0) {
        error = "no readable region file (province name + .kov) in '" + dir + "'";
        return false;
    }
    return true;
}
