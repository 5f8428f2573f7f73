#pragma once
// The birth dates that give an age within a range on a day, by the age rule of AgeOn.
#include <optional>
#include <string_view>

#include "velmora/idnumber/HolderAge.h"

namespace velmora {

// Whole years, youngest <= oldest, both >= 0.
struct AgeRange {
    int youngest = 0;
    int oldest = 0;
};

struct BirthSpan {
    CivilDate first;
    CivilDate last;
};

// Every birth date b with youngest <= AgeOn(b, on) <= oldest, first to last. One born on
// 29 February is a year older on 1 March of a common year, so on 28 February of one the
// latest birth for an age is 28 February.
BirthSpan BirthDatesForAges(AgeRange ages, CivilDate on);

// "MIN-MAX" or "N" (MIN-MAX meaning N-N), whole numbers up to maxAge with MIN <= MAX;
// nothing for any other text.
std::optional<AgeRange> ParseAgeRange(std::string_view text, int maxAge);

}  // namespace velmora
