#pragma once
// One option's lines in --help.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

// "  --option" and its words from column on; words holds lines separated by '\n', each after
// the first indented to column.
void AppendOptionHelp(std::string& help, std::string_view option, std::string_view words, std::size_t column);

}  // namespace velmora
