#pragma once
// The region directory of a command: --data DIR, or the dialog's RegionDataDir.
#include <string>

#include "Arguments.h"
#include "region/RegionIndex.h"

// The directory, ending in '/'.
std::string RegionDirOf(const ParsedArguments& arguments);

// Loads the index of dir; false with a message when the directory or all its files are missing.
bool LoadRegionIndex(const std::string& dir, RegionIndex& index, std::string& error);
