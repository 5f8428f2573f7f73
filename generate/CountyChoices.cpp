#include "velmora/generate/CountyChoices.h"

#include <algorithm>

#include "velmora/idnumber/Digits.h"
#include "velmora/region/ProvinceCascade.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"

namespace velmora {

namespace {

bool IsListedProvince(const std::string& name)
{
    return std::any_of(ProvinceListNames.begin(), ProvinceListNames.end(),
                       [&](const char* listed) { return name == listed; });
}

bool IsSixDigits(std::string_view code) { return code.size() == 6 && AllDigits(code); }

}  // namespace

std::string RegionRequestRefusal(const RegionRequest& request)
{
    if (request.region && (request.province || request.city || request.county))
        return "--region names the county alone: give it without --province, --city or --county";
    if ((request.city || request.county) && !request.province)
        return "--city and --county need --province";
    return {};
}

bool CountyChoices::ListProvince(const RegionSource& source, const std::string& province,
                                 const RegionRequest& request, QuoteText quote, std::string& error)
{
    ProvinceCascade cascade;
    std::string where;
    if (source.textOf) {
        cascade.ReadText(source.textOf(province).value_or(std::string_view()));
        where = "the built-in region data";
    } else {
        const std::string path = RegionFileIn(source.dataDir, province);
        cascade.Read(path);
        where = quote(path);
    }
    if (request.city && !cascade.HasCity(*request.city)) {
        error = "province " + province + " has no city " + quote(*request.city) + " in " + where;
        return false;
    }
    if (request.county) {
        const std::string city = request.city.value_or(std::string());
        if (request.city && !cascade.ListsCounty(city, *request.county)) {
            error = "city " + quote(city) + " has no county " + quote(*request.county) + " in " + where;
            return false;
        }
        const std::optional<std::string> code = cascade.FindCountyCode(*request.county, city);
        if (!code) {
            error = "province " + province + " has no county " + quote(*request.county) + " in " + where;
            return false;
        }
        Add(*code);
        return true;
    }
    for (std::size_t city = 0; city < cascade.CityCount(); ++city) {
        if (request.city && cascade.CityName(city) != *request.city)
            continue;
        const std::size_t count = cascade.CodedCountyCount(city);
        for (std::size_t county = 0; county < count; ++county)
            Add(cascade.CodedCountyCode(city, county));
    }
    return true;
}

void CountyChoices::Add(std::string_view code)
{
    // A draw builds a number from six digits; a line the cascade lists without them gives none.
    if (!IsSixDigits(code))
        return;
    std::array<char, 6>& entry = m_codes.emplace_back();
    code.copy(entry.data(), entry.size());
}

bool CountyChoices::List(const RegionSource& source, const RegionIndex& index, const RegionRequest& request,
                         QuoteText quote, std::string& error)
{
    m_codes.clear();
    if (request.region) {
        const std::string& code = *request.region;
        // The index holds every line of the province file with a six-digit code.
        if (!IsSixDigits(code) || !index.HasCounty(code)) {
            error = "--region " + quote(code) + " is not the six-digit code of a county in the region data";
            return false;
        }
        Add(code);
        return true;
    }
    if (request.province) {
        if (!IsListedProvince(*request.province)) {
            error = "--province " + quote(*request.province) + " is not a province name (北京, 河北, ...)";
            return false;
        }
        if (!ListProvince(source, *request.province, request, quote, error))
            return false;
    } else {
        for (const char* province : ProvinceListNames)
            ListProvince(source, province, request, quote, error);
    }
    if (m_codes.empty()) {
        error = "the region data has no county with a six-digit code to draw from";
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on " " + std::string.
        if (request.province)
            error.append(" in ").append(*request.province);
        if (request.province && request.city)
            error.append(" ").append(quote(*request.city));
        return false;
    }
    return true;
}

void CountyChoices::KeepDistinctCodes()
{
    std::sort(m_codes.begin(), m_codes.end());
    m_codes.erase(std::unique(m_codes.begin(), m_codes.end()), m_codes.end());
}

}  // namespace velmora
