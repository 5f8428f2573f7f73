#pragma once
// The residence permits of Hong Kong, Macao and Taiwan residents: 18-character numbers with
// the same rules as an identity number and one region code per region.
#include <string_view>

namespace velmora {

inline constexpr char ResidencePermitKind[] = "港澳台居民居住证";

// The region of a permit's code (the first six characters of text): 香港特别行政区 for
// 810000, 澳门特别行政区 for 820000, 台湾地区 for 830000; nullptr for any other code.
inline const char* PermitRegionName(std::string_view text)
{
    const std::string_view code = text.substr(0, 6);
    if (code == "810000")
        return "香港特别行政区";
    if (code == "820000")
        return "澳门特别行政区";
    if (code == "830000")
        return "台湾地区";
    return nullptr;
}

}  // namespace velmora
