#pragma once
// Everything the province, city and county choices read from one region file, from a single
// pass: the same answers as ReadCityNames, ReadCountyNames and FindCountyCode for every city
// and county at once, in time and memory that grow with the file (a file of many cities with
// many counties each never costs cities times counties).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

struct RegionLine;

class ProvinceCascade {
public:
    ProvinceCascade() = default;
    // Views into the text of the file: not copied.
    ProvinceCascade(const ProvinceCascade&) = delete;
    ProvinceCascade& operator=(const ProvinceCascade&) = delete;

    // Reads the region file; false when it cannot be read, and every list is then empty.
    bool Read(const std::string& path);
    // The same from the bytes of a region file held in memory.
    void ReadText(std::string_view text);

    // ReadCityNames(path): the names of the city lines, in file order.
    std::size_t CityCount() const { return m_cities.size(); }
    std::string_view CityName(std::size_t city) const;
    bool HasCity(std::string_view cityName) const { return CityStart(cityName) != nullptr; }

    // ReadCountyNames(path, CityName(city)): how many names, and each of them.
    std::size_t CountyCount(std::size_t city) const;
    std::string_view CountyName(std::size_t city, std::size_t county) const;
    // Whether ReadCountyNames(path, cityName) holds countyName.
    bool ListsCounty(std::string_view cityName, std::string_view countyName) const;

    // FindCountyCode(path, countyName, cityName).
    std::optional<std::string> FindCountyCode(std::string_view countyName, std::string_view cityName = {}) const;

    // The names that ReadCountyNames lists under CityName(city) and FindCountyCode gives a code
    // for, in list order: how many, and the code of each.
    std::size_t CodedCountyCount(std::size_t city) const;
    std::string CodedCountyCode(std::size_t city, std::size_t coded) const;

private:
    static constexpr std::size_t None = static_cast<std::size_t>(-1);
    struct Line {
        std::size_t offset;   // of the code in m_text, the name right after it
        std::size_t codeSize;
        std::size_t nameSize;
        std::size_t name;     // its name's number in m_names
    };
    // The lines whose code begins with one four-character code, in file order.
    struct Group {
        std::vector<std::size_t> lines;   // indexes into m_lines
        std::vector<std::size_t> coded;   // positions in lines whose name some county line has
        std::vector<std::pair<std::size_t, std::size_t>> countyLines;   // (name, position in lines), sorted
    };
    // Where the county list of a city name begins: after the first city line of that name.
    struct ListStart {
        const Group* group = nullptr;
        std::size_t first = 0;   // position in group->lines
    };

    void Clear();
    // Keeps a line read; false, to read on.
    bool AddLine(const RegionLine& line);
    // Builds the tables from the lines read.
    void Index();
    std::string_view CodeOf(std::size_t line) const;
    std::string_view NameOf(std::size_t line) const;
    std::size_t NameNumber(std::string_view name) const;
    // The slot of a name in m_nameSlots: where it is, or the free slot where it belongs.
    std::size_t NameSlot(std::string_view name) const;
    const ListStart* CityStart(std::string_view cityName) const;
    std::optional<std::string> CodeIn(const ListStart* start, std::size_t name) const;

    std::string m_text;
    std::vector<Line> m_lines;
    // Every name, numbered in order of first appearance: the tables below go by number. An
    // open-addressing table of the first line of each name (1 + its index, 0 for a free slot),
    // at most half full: one flat array, where a node per name would cost most of the time.
    std::vector<std::size_t> m_nameSlots;
    std::vector<std::size_t> m_firstCounty;   // by name: the first county line, None for none
    std::vector<ListStart> m_firstCity;       // by name: no group for none
    std::vector<std::size_t> m_cities;        // indexes of the city lines
    std::unordered_map<std::string_view, Group> m_groups;   // by four-character code
};

}  // namespace velmora
