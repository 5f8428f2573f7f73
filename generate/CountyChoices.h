#pragma once
// The counties a generation may draw from, as the dialog's cascade lists them: the cities of
// a province file, the counties of each city, and the code the county choice stores. The
// codes are read once into a flat array, so that a draw is one index into it.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/generate/BirthRange.h"
#include "velmora/region/RegionIndex.h"

namespace velmora {

// Where the province files come from: the files of a data directory (ending in '/'), or
// texts held in memory (region data built into a program) when textOf is set.
struct RegionSource {
    std::string dataDir;
    RegionIndex::RegionTextOf textOf;
};

struct RegionRequest {
    std::optional<std::string> region;     // a six-digit county code
    std::optional<std::string> province;
    std::optional<std::string> city;
    std::optional<std::string> county;
};

// Why a request cannot be answered whatever the data: a code together with names, or a city
// or county without its province. Empty when it can.
std::string RegionRequestRefusal(const RegionRequest& request);

class CountyChoices {
public:
    // Every county that fits the request (all counties of all provinces for an empty one) and
    // that the file gives a code for, in the order the cascade lists them. False with a
    // message when the request names something the region data does not have, or when no
    // county that fits has a code.
    // A request by code is answered from the loaded index of the same data. Messages show
    // the names and codes the user gave with quote.
    bool List(const RegionSource& source, const RegionIndex& index, const RegionRequest& request, QuoteText quote,
              std::string& error);

    std::size_t size() const { return m_codes.size(); }
    // The code the dialog stores for the index-th choice (index < size()).
    std::string_view CodeAt(std::size_t index) const { return {m_codes[index].data(), 6}; }

    // Keeps each code once, in increasing order: the counties of a set of distinct numbers.
    // (The cascade can list one code under two names; a draw keeps the cascade's weights.)
    void KeepDistinctCodes();

private:
    bool ListProvince(const RegionSource& source, const std::string& province, const RegionRequest& request,
                      QuoteText quote, std::string& error);
    void Add(std::string_view code);

    std::vector<std::array<char, 6>> m_codes;
};

}  // namespace velmora
