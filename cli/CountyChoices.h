#pragma once
// The counties a generation may draw from, as the dialog's cascade lists them: the cities of
// a province file, the counties of each city, and the code the county choice stores.
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct CountyChoice {
    std::string path;     // the province's region file
    std::string city;     // empty when only the county was named
    std::string county;
    std::optional<std::string> code;   // known once asked for
};

struct RegionRequest {
    std::optional<std::string> region;     // a six-digit county code
    std::optional<std::string> province;
    std::optional<std::string> city;
    std::optional<std::string> county;
};

// Every county that fits the request (all counties of all provinces for an empty one).
// False with a message when the request names something the region data does not have.
bool ListCountyChoices(const std::string& dataDir, const RegionRequest& request,
                       std::vector<CountyChoice>& choices, std::string& error);

// The code the dialog stores for a choice; empty when the file gives none.
const std::string& CodeOf(CountyChoice& choice);

}  // namespace velmora
