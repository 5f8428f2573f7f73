#pragma once
// The counties a generation may draw from, as the dialog's cascade lists them: the cities of
// a province file, the counties of each city, and the code the county choice stores. Read
// once per province file; a draw costs no reading.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "velmora/region/ProvinceCascade.h"

namespace velmora {

struct RegionRequest {
    std::optional<std::string> region;     // a six-digit county code
    std::optional<std::string> province;
    std::optional<std::string> city;
    std::optional<std::string> county;
};

class CountyChoices {
public:
    // Every county that fits the request (all counties of all provinces for an empty one) and
    // that the file gives a code for, in the order the cascade lists them. False with a
    // message when the request names something the region data does not have, or when no
    // county that fits has a code.
    bool List(const std::string& dataDir, const RegionRequest& request, std::string& error);

    std::size_t size() const { return m_total; }
    // The code the dialog stores for the index-th choice (index < size()).
    std::string CodeAt(std::size_t index) const;

private:
    // The coded counties of one city entry: choices [end - count, end).
    struct CitySpan {
        const ProvinceCascade* province;
        std::size_t city;
        std::size_t end;
    };

    bool ListProvince(const std::string& dataDir, const std::string& province, const RegionRequest& request,
                      std::string& error);

    std::optional<std::string> m_only;   // the one code of a request that names its county
    std::vector<std::unique_ptr<ProvinceCascade>> m_provinces;
    std::vector<CitySpan> m_spans;
    std::size_t m_total = 0;
};

}  // namespace velmora
