#include "velmora/region/ProvinceCascade.h"

#include <algorithm>

#include "velmora/region/RegionFile.h"

// The cascade's rules, as RegionCascade applies them line by line:
// - the city list holds every line of a four-character code;
// - the county list of a city name holds every later line whose code begins with the code of
//   the first city line of that name (later city lines of that code too);
// - the code of a county name under a city is that of the first six-character line of that
//   name in the city's list, else that of the first six-character line of that name at all.
// Grouping the lines by the first four characters of their code gives each county list as the
// tail of one group, and each code as a search among the positions of one name in a group.
// Names are numbered once, so that the tables go by number instead of hashing text again.

namespace velmora {

void ProvinceCascade::Clear()
{
    m_text.clear();
    m_lines.clear();
    m_nameSlots.clear();
    m_firstCounty.clear();
    m_firstCity.clear();
    m_cities.clear();
    m_groups.clear();
}

bool ProvinceCascade::Read(const std::string& path)
{
    Clear();
    const bool read = ReadRegionLines(path, [this](const RegionLine& line) { return AddLine(line); });
    if (!read) {
        Clear();
        return false;
    }
    Index();
    return true;
}

void ProvinceCascade::ReadText(std::string_view text)
{
    Clear();
    ReadRegionText(text, [this](const RegionLine& line) { return AddLine(line); });
    Index();
}

bool ProvinceCascade::AddLine(const RegionLine& line)
{
    m_lines.push_back({m_text.size(), line.code.size(), line.name.size(), None});
    m_text.append(line.code).append(line.name);
    return false;
}

void ProvinceCascade::Index()
{
    // m_text no longer grows: views into it stay valid from here on.
    std::size_t slots = 16;
    while (slots < 2 * m_lines.size())
        slots *= 2;
    m_nameSlots.assign(slots, 0);
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        std::size_t& slot = m_nameSlots[NameSlot(NameOf(i))];
        if (slot == 0) {
            slot = i + 1;
            m_lines[i].name = m_firstCounty.size();
            m_firstCounty.push_back(None);
            m_firstCity.emplace_back();
        } else {
            m_lines[i].name = m_lines[slot - 1].name;
        }
        const std::size_t name = m_lines[i].name;
        const std::string_view code = CodeOf(i);
        if (code.size() == 6 && m_firstCounty[name] == None)
            m_firstCounty[name] = i;
        if (code.size() < 4)
            continue;
        Group& group = m_groups[code.substr(0, 4)];
        const std::size_t position = group.lines.size();
        group.lines.push_back(i);
        if (code.size() == 6)
            group.countyLines.emplace_back(name, position);
        if (code.size() == 4) {
            m_cities.push_back(i);
            if (!m_firstCity[name].group)
                m_firstCity[name] = {&group, position + 1};
        }
    }
    for (auto& [code, group] : m_groups) {
        std::sort(group.countyLines.begin(), group.countyLines.end());
        for (std::size_t position = 0; position < group.lines.size(); ++position)
            if (m_firstCounty[m_lines[group.lines[position]].name] != None)
                group.coded.push_back(position);
    }
}

std::string_view ProvinceCascade::CodeOf(std::size_t line) const
{
    return std::string_view(m_text).substr(m_lines[line].offset, m_lines[line].codeSize);
}

std::string_view ProvinceCascade::NameOf(std::size_t line) const
{
    return std::string_view(m_text).substr(m_lines[line].offset + m_lines[line].codeSize, m_lines[line].nameSize);
}

std::size_t ProvinceCascade::NameSlot(std::string_view name) const
{
    const std::size_t mask = m_nameSlots.size() - 1;
    std::size_t slot = std::hash<std::string_view>{}(name) & mask;
    while (m_nameSlots[slot] != 0 && NameOf(m_nameSlots[slot] - 1) != name)
        slot = (slot + 1) & mask;
    return slot;
}

std::size_t ProvinceCascade::NameNumber(std::string_view name) const
{
    if (m_nameSlots.empty())
        return None;
    const std::size_t slot = m_nameSlots[NameSlot(name)];
    return slot == 0 ? None : m_lines[slot - 1].name;
}

const ProvinceCascade::ListStart* ProvinceCascade::CityStart(std::string_view cityName) const
{
    const std::size_t name = NameNumber(cityName);
    return name == None || !m_firstCity[name].group ? nullptr : &m_firstCity[name];
}

std::string_view ProvinceCascade::CityName(std::size_t city) const
{
    return NameOf(m_cities[city]);
}

std::size_t ProvinceCascade::CountyCount(std::size_t city) const
{
    const ListStart& start = m_firstCity[m_lines[m_cities[city]].name];
    return start.group->lines.size() - start.first;
}

std::string_view ProvinceCascade::CountyName(std::size_t city, std::size_t county) const
{
    const ListStart& start = m_firstCity[m_lines[m_cities[city]].name];
    return NameOf(start.group->lines[start.first + county]);
}

bool ProvinceCascade::ListsCounty(std::string_view cityName, std::string_view countyName) const
{
    const ListStart* start = CityStart(cityName);
    const std::size_t name = NameNumber(countyName);
    if (!start || name == None)
        return false;
    const std::vector<std::size_t>& lines = start->group->lines;
    return std::any_of(lines.begin() + static_cast<std::ptrdiff_t>(start->first), lines.end(),
                       [&](std::size_t line) { return m_lines[line].name == name; });
}

std::optional<std::string> ProvinceCascade::CodeIn(const ListStart* start, std::size_t name) const
{
    if (name == None)
        return std::nullopt;
    if (start) {
        const auto& lines = start->group->countyLines;
        const auto first = std::lower_bound(lines.begin(), lines.end(), std::make_pair(name, start->first));
        if (first != lines.end() && first->first == name)
            return std::string(CodeOf(start->group->lines[first->second]));
    }
    if (m_firstCounty[name] == None)
        return std::nullopt;
    return std::string(CodeOf(m_firstCounty[name]));
}

std::optional<std::string> ProvinceCascade::FindCountyCode(std::string_view countyName,
                                                           std::string_view cityName) const
{
    return CodeIn(cityName.empty() ? nullptr : CityStart(cityName), NameNumber(countyName));
}

std::size_t ProvinceCascade::CodedCountyCount(std::size_t city) const
{
    const ListStart& start = m_firstCity[m_lines[m_cities[city]].name];
    const std::vector<std::size_t>& coded = start.group->coded;
    return static_cast<std::size_t>(coded.end() - std::lower_bound(coded.begin(), coded.end(), start.first));
}

std::string ProvinceCascade::CodedCountyCode(std::size_t city, std::size_t coded) const
{
    const ListStart& start = m_firstCity[m_lines[m_cities[city]].name];
    const std::vector<std::size_t>& positions = start.group->coded;
    const auto first = std::lower_bound(positions.begin(), positions.end(), start.first);
    const std::size_t position = *(first + static_cast<std::ptrdiff_t>(coded));
    return CodeIn(&start, m_lines[start.group->lines[position]].name).value_or(std::string());
}

}  // namespace velmora
