#pragma once
// What the fuzz targets share: the repository's region data, scratch files for bytes that a
// reader must find on disk, and a check that stops the run on a broken promise.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace velmora::fuzz {

// The region folder of the source tree, ending in '/'.
inline std::string SourceRegionDir()
{
    return std::string(VELMORA_SOURCE_DIR) + "/身份证号地区头/";
}

// A fresh private directory for the run's scratch files, ending in '/'.
std::string ScratchDir();

// Replaces the file's contents.
void WriteFile(const std::string& path, std::string_view bytes);

// Aborts with the message, so that libFuzzer keeps the input that broke the promise.
[[noreturn]] inline void Broken(const std::string& what)
{
    std::fprintf(stderr, "broken promise: %s\n", what.c_str());
    std::abort();
}

inline void Expect(bool holds, const std::string& what)
{
    if (!holds)
        Broken(what);
}

}  // namespace velmora::fuzz
