#pragma once
// What the province, city and county choices read from a region file.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

// Names of the city lines (4-character codes), in file order.
std::vector<std::string> ReadCityNames(const std::string& path);

// Names of the lines after the first city line named cityName whose code begins with
// that city's code, in file order; empty when the city is not found.
std::vector<std::string> ReadCountyNames(const std::string& path, const std::string& cityName);

// Code of a county name. Looks first among the counties of selectedCity (when given and
// found), then takes the first 6-character line of that name in the whole file.
std::optional<std::string> FindCountyCode(const std::string& path, const std::string& countyName,
                                          const std::string& selectedCity = {});

}  // namespace velmora
