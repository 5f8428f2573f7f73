#pragma once
// The lines of a region file as every reader sees them, cut from bytes held in memory with one
// GBK decoder for the whole run, and the answers of the line-by-line readers (ReadCityNames,
// ReadCountyNames, FindCountyCode, LookupRegionNameIn) worked out from those lines by the same
// rules, in one pass over them: the targets compare the code under test with these instead of
// reading a file again for every answer.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/region/RegionFile.h"

namespace velmora::fuzz {

// The named lines of a file's bytes, in file order (LF or CR LF; nameless and overlong lines
// skipped, GBK decoded), as ReadRegionFile hands them to its visitor.
std::vector<RegionLine> ModelLines(std::string_view bytes);

// The readers' answers for every city of one file, in time that grows with lines times
// cities (a fuzzed file of a thousand bytes has at most a few hundred lines).
class ModelCascade {
public:
    explicit ModelCascade(const std::vector<RegionLine>& lines);

    // ReadCityNames.
    const std::vector<std::string>& Cities() const { return m_cities; }
    // ReadCountyNames for the city's name.
    const std::vector<std::string>& Counties(std::size_t city) const { return m_lists[city].counties; }
    // FindCountyCode(county, CityName(city)).
    std::optional<std::string> CountyCode(const std::string& county, std::size_t city) const;
    // FindCountyCode(county) without a city.
    std::optional<std::string> CountyCode(const std::string& county) const;

private:
    struct City {
        std::vector<std::string> counties;
        std::map<std::string, std::string> codes;   // county name -> its first code in the city's list
    };
    std::vector<std::string> m_cities;
    std::vector<City> m_lists;   // per city, in the order of m_cities
    std::map<std::string, std::string> m_firstCodes;   // county name -> its first code in the file
};

// LookupRegionNameIn for a number whose province's file has these lines.
std::string ModelLookup(const std::string& provinceName, const std::vector<RegionLine>& lines, std::string_view number);

}  // namespace velmora::fuzz
