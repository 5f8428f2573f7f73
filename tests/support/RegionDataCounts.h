#pragma once
// How many provinces, cities and counties the committed region data has, as the converter
// (tools/make_region_data.py) wrote them into region-data-counts beside 身份证号地区头/.
#include <cstddef>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#ifndef VELMORA_SOURCE_DIR
#error "VELMORA_SOURCE_DIR must name the repository root"
#endif

// The number on the line "name number" ("provinces", "cities" or "counties"); throws when
// there is none, which fails the test that asks.
inline std::size_t RegionDataCount(const std::string& name)
{
    const std::string path = std::string(VELMORA_SOURCE_DIR) + "/region-data-counts";
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        std::istringstream fields(line);
        std::string key;
        std::size_t count = 0;
        if (fields >> key >> count && key == name)
            return count;
    }
    throw std::runtime_error(path + " has no count of " + name);
}
