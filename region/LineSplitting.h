#pragma once
// Cutting a text held in memory into lines: the one way every reader of lines does it.
#include <string_view>

namespace velmora {

// Calls onLine(line) for every line of text, without its LF or CR LF; the last line needs no
// LF. Stops as soon as onLine returns true, and then returns true.
template <typename OnLine>
bool ForEachLine(std::string_view text, OnLine&& onLine)
{
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (onLine(line))
            return true;
    }
    return false;
}

}  // namespace velmora
