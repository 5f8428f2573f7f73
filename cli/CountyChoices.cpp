#include "CountyChoices.h"

#include <algorithm>

#include "Diagnostics.h"
#include "velmora/idnumber/Digits.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"

namespace velmora {

namespace {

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

bool IsSixDigits(const std::string& code) { return code.size() == 6 && AllDigits(code); }

}  // namespace

bool CountyChoices::ListProvince(const std::string& dataDir, const std::string& province,
                                 const RegionRequest& request, std::string& error)
{
    const std::string path = RegionFileIn(dataDir, province);
    auto& cascade = *m_provinces.emplace_back(std::make_unique<ProvinceCascade>());
    cascade.Read(path);
    if (request.city && !cascade.HasCity(*request.city)) {
        error = "province " + province + " has no city " + Quoted(*request.city) + " in " + Quoted(path);
        return false;
    }
    if (request.county) {
        const std::string city = request.city.value_or(std::string());
        if (request.city && !cascade.ListsCounty(city, *request.county)) {
            error = "city " + Quoted(city) + " has no county " + Quoted(*request.county) + " in " + Quoted(path);
            return false;
        }
        const std::optional<std::string> code = cascade.FindCountyCode(*request.county, city);
        if (!code) {
            error = "province " + province + " has no county " + Quoted(*request.county) + " in " + Quoted(path);
            return false;
        }
        m_only = *code;
        m_total = 1;
        return true;
    }
    for (std::size_t city = 0; city < cascade.CityCount(); ++city) {
        if (request.city && cascade.CityName(city) != *request.city)
            continue;
        const std::size_t count = cascade.CodedCountyCount(city);
        if (count == 0)
            continue;
        m_total += count;
        m_spans.push_back({&cascade, city, m_total});
    }
    return true;
}

bool CountyChoices::List(const std::string& dataDir, const RegionRequest& request, std::string& error)
{
    m_only.reset();
    m_provinces.clear();
    m_spans.clear();
    m_total = 0;
    if (request.region) {
        const std::string& code = *request.region;
        const std::string province(IsSixDigits(code) ? BuiltInProvinceName(std::string_view(code).substr(0, 2)) : "");
        if (province.empty() || !HasCountyLine(RegionFileIn(dataDir, province), code)) {
            error = "--region " + Quoted(code) + " is not the six-digit code of a county in the region data";
            return false;
        }
        m_only = code;
        m_total = 1;
        return true;
    }
    if (request.province) {
        if (!IsListedProvince(*request.province)) {
            error = "--province " + Quoted(*request.province) + " is not a province name (北京, 河北, ...)";
            return false;
        }
        if (!ListProvince(dataDir, *request.province, request, error))
            return false;
    } else {
        for (const char* province : ProvinceListNames)
            ListProvince(dataDir, province, request, error);
    }
    if (m_total == 0) {
        error = "the region data has no county with a six-digit code to draw from";
        if (request.province)
            error += " in " + *request.province + (request.city ? " " + Quoted(*request.city) : std::string());
        return false;
    }
    return true;
}

std::string CountyChoices::CodeAt(std::size_t index) const
{
    if (m_only)
        return *m_only;
    const auto span = std::upper_bound(m_spans.begin(), m_spans.end(), index,
                                       [](std::size_t i, const CitySpan& s) { return i < s.end; });
    const std::size_t count = span->province->CodedCountyCount(span->city);
    return span->province->CodedCountyCode(span->city, index - (span->end - count));
}

}  // namespace velmora
