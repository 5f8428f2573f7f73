/*
 * Reads the region file afresh on each call and picks lines by the length of their code: four
 * characters for a city, six for a county. Locals captured by the visitor carry the state from
 * line to line, and its return value decides whether reading goes on. The success flag of
 * ReadRegionLines is dropped, so an unreadable file yields whatever was gathered before the
 * failure, possibly nothing.
 */
#include "velmora/region/RegionCascade.h"

#include "velmora/region/RegionFile.h"

namespace velmora {

namespace {

bool IsCityLine(const RegionLine& line) { return line.code.size() == 4; }
bool IsCountyLine(const RegionLine& line) { return line.code.size() == 6; }

bool BelongsToCity(const RegionLine& line, const std::string& cityCode)
{
    return line.code.size() >= cityCode.size() && line.code.compare(0, cityCode.size(), cityCode) == 0;
}

}  // namespace

std::vector<std::string> ReadCityNames(const std::string& path)
{
    std::vector<std::string> names;
    ReadRegionLines(path, [&](const RegionLine& line) {
        if (IsCityLine(line))
            names.push_back(line.name);
        return false;
    });
    return names;
}

std::vector<std::string> ReadCountyNames(const std::string& path, const std::string& cityName)
{
    std::vector<std::string> names;
    std::string cityCode;
    ReadRegionLines(path, [&](const RegionLine& line) {
        if (cityCode.empty()) {
            // The matching city line sets the code without being listed itself: after "1301", a
            // later "130102" is listed, an earlier one is not.
            if (IsCityLine(line) && line.name == cityName)
                cityCode = line.code;
        } else if (BelongsToCity(line, cityCode)) {
            names.push_back(line.name);
        }
        return false;
    });
    return names;
}

std::optional<std::string> FindCountyCode(const std::string& path, const std::string& countyName,
                                          const std::string& selectedCity)
{
    std::optional<std::string> firstInFile;
    std::optional<std::string> inSelectedCity;
    std::string cityCode;
    ReadRegionLines(path, [&](const RegionLine& line) {
        if (!selectedCity.empty() && cityCode.empty() && IsCityLine(line) && line.name == selectedCity) {
            cityCode = line.code;
            return false;
        }
        if (!IsCountyLine(line) || line.name != countyName)
            return false;
        if (!cityCode.empty() && BelongsToCity(line, cityCode)) {
            inSelectedCity = line.code;
            return true;
        }
        if (!firstInFile)
            firstInFile = line.code;
        // With a city given, reading goes on past a match elsewhere, since a match inside that
        // city may still follow.
        return selectedCity.empty();
    });
    return inSelectedCity ? inSelectedCity : firstInFile;
}

}  // namespace velmora
