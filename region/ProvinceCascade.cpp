#include "region/ProvinceCascade.h"

#include <algorithm>

#include "region/RegionFile.h"

// The cascade's rules, as RegionCascade applies them line by line:
// - the city list holds every line of a four-character code;
// - the county list of a city name holds every later line whose code begins with the code of
//   the first city line of that name (later city lines of that code too);
// - the code of a county name under a city is that of the first six-character line of that
//   name in the city's list, else that of the first six-character line of that name at all.
// Grouping the lines by the first four characters of their code gives each county list as the
// tail of one group, and each code as a search among the positions of one name in a group.

namespace velmora {

bool ProvinceCascade::Read(const std::string& path)
{
    m_text.clear();
    m_lines.clear();
    m_cities.clear();
    m_cityStarts.clear();
    m_firstCity.clear();
    m_groups.clear();
    m_firstCounty.clear();
    const bool read = ReadRegionLines(path, [&](const RegionLine& line) {
        m_lines.push_back({m_text.size(), line.code.size(), line.name.size()});
        m_text.append(line.code).append(line.name);
        return false;
    });
    if (!read) {
        m_text.clear();
        m_lines.clear();
        return false;
    }
    // m_text no longer grows: views into it stay valid from here on.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const std::string_view code = CodeOf(i);
        const std::string_view name = NameOf(i);
        if (code.size() == 6)
            m_firstCounty.try_emplace(name, i);
        if (code.size() < 4)
            continue;
        Group& group = m_groups[code.substr(0, 4)];
        const std::size_t position = group.lines.size();
        group.lines.push_back(i);
        if (code.size() == 6)
            group.countyLines[name].push_back(position);
        if (code.size() == 4) {
            m_cities.push_back(i);
            m_firstCity.try_emplace(name, ListStart{&group, position + 1});
        }
    }
    for (auto& [code, group] : m_groups)
        for (std::size_t position = 0; position < group.lines.size(); ++position)
            if (m_firstCounty.count(NameOf(group.lines[position])) != 0)
                group.coded.push_back(position);
    for (std::size_t line : m_cities)
        m_cityStarts.push_back(m_firstCity.at(NameOf(line)));
    return true;
}

std::string_view ProvinceCascade::CodeOf(std::size_t line) const
{
    return std::string_view(m_text).substr(m_lines[line].offset, m_lines[line].codeSize);
}

std::string_view ProvinceCascade::NameOf(std::size_t line) const
{
    return std::string_view(m_text).substr(m_lines[line].offset + m_lines[line].codeSize, m_lines[line].nameSize);
}

std::string_view ProvinceCascade::CityName(std::size_t city) const
{
    return NameOf(m_cities[city]);
}

std::size_t ProvinceCascade::CountyCount(std::size_t city) const
{
    const ListStart& start = m_cityStarts[city];
    return start.group->lines.size() - start.first;
}

std::string_view ProvinceCascade::CountyName(std::size_t city, std::size_t county) const
{
    const ListStart& start = m_cityStarts[city];
    return NameOf(start.group->lines[start.first + county]);
}

bool ProvinceCascade::ListsCounty(std::string_view cityName, std::string_view countyName) const
{
    const auto start = m_firstCity.find(cityName);
    if (start == m_firstCity.end())
        return false;
    const std::vector<std::size_t>& lines = start->second.group->lines;
    return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(start->second.first), lines.end(),
                       [&](std::size_t line) { return NameOf(line) == countyName; });
}

std::optional<std::string> ProvinceCascade::CodeIn(const ListStart& start, std::string_view countyName) const
{
    if (start.group) {
        const auto positions = start.group->countyLines.find(countyName);
        if (positions != start.group->countyLines.end()) {
            const auto first = std::lower_bound(positions->second.begin(), positions->second.end(), start.first);
            if (first != positions->second.end())
                return std::string(CodeOf(start.group->lines[*first]));
        }
    }
    const auto first = m_firstCounty.find(countyName);
    if (first == m_firstCounty.end())
        return std::nullopt;
    return std::string(CodeOf(first->second));
}

std::optional<std::string> ProvinceCascade::FindCountyCode(std::string_view countyName,
                                                           std::string_view cityName) const
{
    ListStart start;
    if (!cityName.empty())
        if (const auto city = m_firstCity.find(cityName); city != m_firstCity.end())
            start = city->second;
    return CodeIn(start, countyName);
}

std::size_t ProvinceCascade::CodedCountyCount(std::size_t city) const
{
    const ListStart& start = m_cityStarts[city];
    const std::vector<std::size_t>& coded = start.group->coded;
    return static_cast<std::size_t>(coded.end() - std::lower_bound(coded.begin(), coded.end(), start.first));
}

std::string ProvinceCascade::CodedCountyCode(std::size_t city, std::size_t coded) const
{
    const ListStart& start = m_cityStarts[city];
    const std::vector<std::size_t>& positions = start.group->coded;
    const auto first = std::lower_bound(positions.begin(), positions.end(), start.first);
    const std::size_t position = *(first + static_cast<std::ptrdiff_t>(coded));
    return CodeIn(start, NameOf(start.group->lines[position])).value_or(std::string());
}

}  // namespace velmora
