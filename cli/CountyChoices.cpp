#include "CountyChoices.h"

#include <algorithm>

#include "region/ProvinceTable.h"
#include "region/RegionCascade.h"
#include "region/RegionFile.h"

namespace velmora {

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsListedProvince(const std::string& name)
{
    return std::any_of(ProvinceListNames.begin(), ProvinceListNames.end(),
                       [&](const char* listed) { return name == listed; });
}

// Whether the province file has a county line (six characters) with this code.
bool HasCountyLine(const std::string& path, const std::string& code)
{
    bool found = false;
    ReadRegionLines(path, [&](const RegionLine& line) {
        found = line.code.size() == 6 && line.code == code;
        return found;
    });
    return found;
}

bool ChoicesOfRegion(const std::string& dataDir, const std::string& code, std::vector<CountyChoice>& choices,
                     std::string& error)
{
    const bool sixDigits = code.size() == 6 && code.find_first_not_of("0123456789") == std::string::npos;
    const std::string province = sixDigits ? ProvinceNameOfCode(code.substr(0, 2)) : std::string();
    const std::string path = RegionFileIn(dataDir, province);
    if (province.empty() || !HasCountyLine(path, code)) {
        error = "--region '" + code + "' is not the six-digit code of a county in the region data";
        return false;
    }
    choices.push_back({path, {}, {}, code});
    return true;
}

bool ChoicesOfProvince(const std::string& dataDir, const std::string& province, const RegionRequest& request,
                       std::vector<CountyChoice>& choices, std::string& error)
{
    const std::string path = RegionFileIn(dataDir, province);
    const std::vector<std::string> cities = ReadCityNames(path);
    if (request.city && !Contains(cities, *request.city)) {
        error = "province " + province + " has no city '" + *request.city + "' in " + path;
        return false;
    }
    if (request.county) {
        const std::string city = request.city.value_or(std::string());
        if (request.city && !Contains(ReadCountyNames(path, city), *request.county)) {
            error = "city " + city + " has no county '" + *request.county + "' in " + path;
            return false;
        }
        const std::optional<std::string> code = FindCountyCode(path, *request.county, city);
        if (!code) {
            error = "province " + province + " has no county '" + *request.county + "' in " + path;
            return false;
        }
        choices.push_back({path, city, *request.county, code});
        return true;
    }
    for (const std::string& city : cities) {
        if (request.city && city != *request.city)
            continue;
        for (const std::string& county : ReadCountyNames(path, city))
            choices.push_back({path, city, county, std::nullopt});
    }
    return true;
}

}  // namespace

bool ListCountyChoices(const std::string& dataDir, const RegionRequest& request,
                       std::vector<CountyChoice>& choices, std::string& error)
{
    choices.clear();
    if (request.region)
        return ChoicesOfRegion(dataDir, *request.region, choices, error);
    if (request.province) {
        if (!IsListedProvince(*request.province)) {
            error = "--province '" + *request.province + "' is not a province name (北京, 河北, ...)";
            return false;
        }
        if (!ChoicesOfProvince(dataDir, *request.province, request, choices, error))
            return false;
    } else {
        for (const char* province : ProvinceListNames)
            ChoicesOfProvince(dataDir, province, request, choices, error);
    }
    if (choices.empty()) {
        error = "the region data has no county to draw from" +
                (request.province ? " in " + *request.province : std::string());
        return false;
    }
    return true;
}

const std::string& CodeOf(CountyChoice& choice)
{
    if (!choice.code)
        choice.code = FindCountyCode(choice.path, choice.county, choice.city).value_or(std::string());
    return *choice.code;
}

}  // namespace velmora
