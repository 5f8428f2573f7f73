/*
 * Works out from one file's decoded lines what the region readers should answer, as a reference
 * for the fuzz targets. ModelLines cuts and decodes the bytes, and its result feeds both
 * ModelCascade and ModelLookup. The cascade computes every city's list when it is built, so later
 * questions are plain lookups. File order matters throughout, because the first of several equal
 * names wins.
 */
#include "RegionModel.h"

#include "velmora/region/GbkCodec.h"
#include "velmora/region/LineSplitting.h"

namespace velmora::fuzz {

namespace {

bool IsCity(const RegionLine& line) { return line.code.size() == 4; }
bool IsCounty(const RegionLine& line) { return line.code.size() == 6; }
bool Within(const RegionLine& line, std::string_view cityCode)
{
    // An empty prefix would match every line, so an empty city code is ruled out first.
    return !cityCode.empty() && std::string_view(line.code).substr(0, cityCode.size()) == cityCode;
}

}  // namespace

std::vector<RegionLine> ModelLines(std::string_view bytes)
{
    static GbkDecoder decoder;
    std::vector<RegionLine> lines;
    std::string decoded;
    ForEachLine(bytes, [&](std::string_view line) {
        // The limit applies to the raw bytes, before decoding changes the length. Returning false
        // skips this line and lets the walk go on.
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

ModelCascade::ModelCascade(const std::vector<RegionLine>& lines)
{
    for (const RegionLine& line : lines)
        if (IsCounty(line))
            m_firstCodes.emplace(line.name, line.code);   // keeps the first
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsCity(lines[i]))
            continue;
        m_cities.push_back(lines[i].name);
        // A city's list: the lines after the first city line of its name whose code begins
        // with that line's code.
        std::size_t first = 0;
        // Needs no bound, since line i itself meets the condition. A second city of the same name
        // therefore gets the first one's list.
        while (!(IsCity(lines[first]) && lines[first].name == lines[i].name))
            ++first;
        City& city = m_lists.emplace_back();
        for (std::size_t j = first + 1; j < lines.size(); ++j) {
            if (!Within(lines[j], lines[first].code))
                continue;
            // Any line under the prefix is listed, but only six-digit codes are recorded as county
            // codes.
            city.counties.push_back(lines[j].name);
            if (IsCounty(lines[j]))
                city.codes.emplace(lines[j].name, lines[j].code);
        }
    }
}

// A county line of the name in the city's list wins; else the first of the name in the file.
std::optional<std::string> ModelCascade::CountyCode(const std::string& county, std::size_t city) const
{
    const auto inCity = m_lists[city].codes.find(county);
    if (inCity != m_lists[city].codes.end())
        return inCity->second;
    return CountyCode(county);
}

std::optional<std::string> ModelCascade::CountyCode(const std::string& county) const
{
    const auto found = m_firstCodes.find(county);
    return found == m_firstCodes.end() ? std::nullopt : std::optional<std::string>(found->second);
}

std::string ModelLookup(const std::string& provinceName, const std::vector<RegionLine>& lines, std::string_view number)
{
    const std::string_view cityCode = number.substr(0, 4);
    const std::string_view countyCode = number.substr(0, 6);
    std::string place = provinceName;
    for (const RegionLine& line : lines) {
        // With 北京, "1101 市辖区" and "110105 朝阳区", 110105 gives "北京 市辖区 朝阳区". City lines do not end
        // the loop; the first county match does, so a city line after it is not added.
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
