#pragma once
// What the rule of the foreigners' permanent residence card knows beyond its reading, for
// generating numbers of it.
#include <string_view>

namespace velmora {

// The name of the province whose office accepts applications, by its two-digit code; nullptr
// for a code no such office has.
const char* ProvinceOfAcceptance(std::string_view code);

}  // namespace velmora
