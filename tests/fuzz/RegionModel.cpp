#include "RegionModel.h"

#include "velmora/region/GbkCodec.h"
#include "velmora/region/LineSplitting.h"

namespace velmora::fuzz {

namespace {

bool IsCity(const RegionLine& line) { return line.code.size() == 4; }
bool IsCounty(const RegionLine& line) { return line.code.size() == 6; }
bool Within(const RegionLine& line, std::string_view cityCode)
{
    return !cityCode.empty() && std::string_view(line.code).substr(0, cityCode.size()) == cityCode;
}

}  // namespace

std::vector<RegionLine> ModelLines(std::string_view bytes)
{
    static GbkDecoder decoder;
    std::vector<RegionLine> lines;
    std::string decoded;
    ForEachLine(bytes, [&](std::string_view line) {
        if (line.size() > MaxRegionLineBytes)
            return false;
        decoder.Decode(line, decoded);
        RegionLine split = SplitRegionLine(decoded);
        if (!split.name.empty())
            lines.push_back(std::move(split));
        return false;
    });
    return lines;
}

ModelCascade::ModelCascade(const std::vector<RegionLine>& lines) : m_lines(lines)
{
    std::vector<std::string> cityCodes;
    for (const RegionLine& line : lines) {
        if (!IsCity(line))
            continue;
        m_cities.push_back(line.name);
        // A city's list starts after the first city line of its name.
        std::string code = line.code;
        for (std::size_t earlier = 0; earlier + 1 < m_cities.size(); ++earlier)
            if (m_cities[earlier] == line.name) {
                code = cityCodes[earlier];
                break;
            }
        cityCodes.push_back(code);
    }
    m_counties.resize(m_cities.size());
    // Each city's list: the lines after its first city line whose code begins with its code.
    std::vector<bool> started(m_cities.size(), false);
    for (const RegionLine& line : lines) {
        for (std::size_t city = 0; city < m_cities.size(); ++city) {
            if (started[city]) {
                if (Within(line, cityCodes[city]))
                    m_counties[city].push_back(line.name);
            } else if (IsCity(line) && line.name == m_cities[city]) {
                started[city] = true;
            }
        }
    }
}

std::optional<std::string> ModelCascade::CountyCode(std::string_view county, std::string_view city) const
{
    std::optional<std::string> firstInFile;
    std::string cityCode;
    for (const RegionLine& line : m_lines) {
        if (!city.empty() && cityCode.empty() && IsCity(line) && line.name == city) {
            cityCode = line.code;
            continue;
        }
        if (!IsCounty(line) || line.name != county)
            continue;
        if (Within(line, cityCode))
            return line.code;
        if (!firstInFile)
            firstInFile = line.code;
        if (city.empty())
            break;
    }
    return firstInFile;
}

std::string ModelLookup(const std::string& provinceName, const std::vector<RegionLine>& lines, std::string_view number)
{
    const std::string_view cityCode = number.substr(0, 4);
    const std::string_view countyCode = number.substr(0, 6);
    std::string place = provinceName;
    for (const RegionLine& line : lines) {
        if (line.code == cityCode)
            place.append(" ").append(line.name);
        if (line.code == countyCode) {
            place.append(" ").append(line.name);
            break;
        }
    }
    return place;
}

}  // namespace velmora::fuzz
