#pragma once
// Region files are GBK: tests write them from UTF-8 texts.
#include <string>
#include <string_view>

// UTF-8 to GBK; a character with no GBK form becomes '?'.
std::string EncodeGbk(std::string_view utf8);
