#pragma once
// Numbers for test data, made as idcard generate makes them (the same choices, rules and
// refusals, from the core's generation code) on the built-in region data.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "velmora/generate/CountyChoices.h"

namespace velmora::python {

struct GenerateRequest {
    uint64_t count = 1;
    RegionRequest region;
    std::optional<std::string> birth;   // YYYY, YYYY-MM or YYYY-MM-DD
    std::optional<std::string> ages;    // MIN-MAX or N
    std::optional<std::string> on;      // YYYY-MM-DD
    std::optional<std::string> sex;     // 男 or 女, M or F
    bool fifteenDigits = false;
    bool unique = true;
    std::optional<uint64_t> seed;       // a fresh one when not given
};

// The numbers; throws std::invalid_argument with idcard generate's message for a request it
// refuses.
std::vector<std::string> GenerateNumbers(const GenerateRequest& request);

}  // namespace velmora::python
