#pragma once
// The region data built into the functions library: the bytes of the region files and of the
// region history table, taken from the source tree when the library is built, so that the
// modules of every host (a database server, Python, the spreadsheet) need no data directory.
#include <span>
#include <string_view>

namespace velmora::functions {

struct EmbeddedFile {
    std::string_view name;    // the file's name without its folder: "北京.kov"
    std::string_view bytes;   // its content, as the file holds it
};

// Every file of the region folder, sorted by name.
std::span<const EmbeddedFile> EmbeddedRegionFiles();
// The region history table, as the file holds it.
std::string_view EmbeddedRegionHistory();

}  // namespace velmora::functions
