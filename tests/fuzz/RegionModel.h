#pragma once
// The lines of a region file as every reader sees them, cut from bytes held in memory with one
// GBK decoder for the whole run, and the answers of the line-by-line readers (ReadCityNames,
// ReadCountyNames, FindCountyCode, LookupRegionNameIn) worked out from those lines by the same
// rules, in one pass over them: the targets compare the code under test with these instead of
// reading a file again for every answer.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/region/RegionFile.h"

namespace velmora::fuzz {

// The named lines of a file's bytes, in file order (LF or CR LF; nameless and overlong lines
// skipped, GBK decoded), as ReadRegionFile hands them to its visitor.
std::vector<RegionLine> ModelLines(std::string_view bytes);

// The readers' answers for every city of one file.
class ModelCascade {
public:
    explicit ModelCascade(const std::vector<RegionLine>& lines);

    // ReadCityNames.
    const std::vector<std::string>& Cities() const { return m_cities; }
    // ReadCountyNames for the city's name.
    const std::vector<std::string>& Counties(std::size_t city) const { return m_counties[city]; }
    // FindCountyCode(county, city).
    std::optional<std::string> CountyCode(std::string_view county, std::string_view city) const;

private:
    const std::vector<RegionLine>& m_lines;
    std::vector<std::string> m_cities;
    std::vector<std::vector<std::string>> m_counties;
};

// LookupRegionNameIn for a number whose province's file has these lines.
std::string ModelLookup(const std::string& provinceName, const std::vector<RegionLine>& lines, std::string_view number);

}  // namespace velmora::fuzz
