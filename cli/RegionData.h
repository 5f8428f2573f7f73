#pragma once
// The region directory of a command: from --data DIR, else the one the dialog would read.
#include <string>

#include "Arguments.h"
#include "velmora/region/RegionIndex.h"

namespace velmora {

// The region folder, ending in '/': --data DIR (the data directory or the region folder
// inside it); else 身份证号地区头/ of the working directory; else the one of the installed
// data directory (../share/velmora beside the executable's directory).
std::string RegionDirOf(const ParsedArguments& arguments);

// Loads the index of dir; false with a message when the directory or all its files are missing.
bool LoadRegionIndex(const std::string& dir, RegionIndex& index, std::string& error);

}  // namespace velmora
