#pragma once
// The lines idcard reads, from standard input or the command line: how long a line may be,
// and how a longer one is shown.
#include <cstddef>
#include <string>
#include <string_view>

#include "velmora/region/LineSplitting.h"

namespace velmora {

// Lines longer than this are not numbers of any length; they are not verified.
inline constexpr std::size_t MaxLineBytes = 64 * 1024;
// How many of its first bytes show an overlong line.
inline constexpr std::size_t OverlongShownBytes = 32;

// The number field of an overlong line: its first bytes, trimmed, then "...".
std::string OverlongShown(std::string_view firstBytes);

// The note on standard error that line lineNumber of standard input (size bytes before its
// line break) is overlong and answered as of the wrong length.
void ReportOverlongLine(const std::string& command, std::size_t lineNumber, std::size_t size);
// The same note for operand argumentNumber (counted from 1) of the command line.
void ReportOverlongArgument(const std::string& command, std::size_t argumentNumber, std::size_t size);

// Calls onLine(line) for every line of text up to MaxLineBytes and onOverlong(line) for each
// longer one, in order.
template <typename OnLine, typename OnOverlong>
void ForEachInputLine(std::string_view text, OnLine onLine, OnOverlong onOverlong)
{
    ForEachLine(text, [&](std::string_view line) {
        if (line.size() > MaxLineBytes)
            onOverlong(line);
        else
            onLine(line);
        return false;
    });
}

}  // namespace velmora
