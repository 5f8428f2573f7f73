#pragma once
// The built-in provinces: the names of the province list and the code-to-name table.
#include <array>
#include <map>
#include <string>

// Two-digit province code to short province name; filled by velmora::FillProvinceTable().
extern std::map<std::string, std::string> ProvinceTable;

namespace velmora {

struct ProvinceEntry {
    const char* code;
    const char* name;
};

// The 32 province entries in ascending code order.
extern const std::array<ProvinceEntry, 32> Provinces;
// The 32 names in the order in which they are added to the province list.
extern const std::array<const char*, 32> ProvinceListNames;

// Assigns every code its name, in ascending code order.
void FillProvinceTable();
// The table's name for a code; empty when the code is not a key.
std::string ProvinceNameOfCode(const std::string& code);

}  // namespace velmora
