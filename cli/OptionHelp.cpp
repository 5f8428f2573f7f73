/*
 * Lays out one option's help in a reused line buffer: the first pass starts with the flag, later
 * passes with blanks.
 */
#include "OptionHelp.h"

#include <algorithm>

namespace velmora {

void AppendOptionHelp(std::string& help, std::string_view option, std::string_view words, std::size_t column)
{
    std::string line = "  --";
    line.append(option);
    for (;;) {
        // A flag wider than column stays whole: max prevents resize from cutting it.
        line.resize(std::max(line.size(), column), ' ');
        const std::size_t lf = words.find('\n');
        help.append(line).append(words.substr(0, lf)).push_back('\n');
        if (lf == std::string_view::npos)
            return;
        words.remove_prefix(lf + 1);
        line.clear();
    }
}

}  // namespace velmora
