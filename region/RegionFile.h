#pragma once
// Region files: one GBK text file per province, lines of "code name".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Relative to the working directory.
inline constexpr char RegionDataDir[] = "身份证号地区头/";
// Path of the region file of the province chosen last; written by the province choice.
extern std::string g_currentRegionFile;

namespace velmora {

struct RegionLine {
    std::string code;   // the characters before the first space
    std::string name;   // from the first non-space after it to the end of the line; may be empty
};

}  // namespace velmora

// RegionDataDir + provinceName + ".kov".
std::string RegionFile(const std::string& provinceName);

// Splits one line (without its line break). A line without a space, or with only
// spaces after its first one, has no name field: its name is empty.
velmora::RegionLine SplitRegionLine(std::string_view line);

// Place text for the region code at the start of a number: province name, then " city"
// and " county" when those lines are found; empty when the province code is unknown or
// its file cannot be opened.
std::string LookupRegionName(const std::string& number);

namespace velmora {

// RegionFile in another directory (ending in '/').
std::string RegionFileIn(const std::string& dataDir, const std::string& provinceName);

// A region line longer than this (bytes before its line break) is broken data: it is skipped
// like a line without a name, and never held in memory whole. Real lines have about 20 bytes.
inline constexpr std::size_t MaxRegionLineBytes = 4096;

enum class RegionFileState {
    Read,         // read to the end, or until the visitor stopped
    Missing,      // no file of that name
    Unreadable,   // something of that name that cannot be read as a regular file
};

struct RegionFileResult {
    RegionFileState state = RegionFileState::Missing;
    std::string reason;   // why an unreadable file could not be read
};

// The reading loop every reader shares, telling what was found. Opens the file, reads it
// line by line (LF or CR LF; the last line needs no break), decodes each line from GBK to
// UTF-8 (bytes that are not GBK become U+FFFD), splits it and calls visit for every line
// that has a name; lines without one and lines longer than MaxRegionLineBytes are
// skipped. Stops when visit returns true or at the end of the file. A read error after some
// lines makes the file Unreadable (the lines before it have been visited).
RegionFileResult ReadRegionFile(const std::string& path, const std::function<bool(const RegionLine&)>& visit);

// The same loop over the bytes of a region file held in memory (a file built into a program):
// every line, decoded and split as ReadRegionFile does, until visit returns true.
void ReadRegionText(std::string_view text, const std::function<bool(const RegionLine&)>& visit);

// Whether a region file is present, missing or unreadable, without reading its lines.
RegionFileResult ProbeRegionFile(const std::string& path);

// ReadRegionFile, true when it gives Read.
bool ReadRegionLines(const std::string& path, const std::function<bool(const RegionLine&)>& visit);

// LookupRegionName in another directory (ending in '/').
std::string LookupRegionNameIn(const std::string& dataDir, const std::string& number);

}  // namespace velmora
