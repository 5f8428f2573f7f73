#pragma once
// How a generation run chooses its numbers from a NumberSpace, the same for every host:
// drawn part by part, distinct in a seeded order, or every one in order.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/generate/IndexPermutation.h"
#include "velmora/generate/NumberSpace.h"
#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

enum class DrawChoice {
    Draw,     // each part drawn on its own; numbers may repeat
    Unique,   // distinct numbers in a seeded order
    All,      // every number, in the order county code, birth date, sequence
};

// "男" or "M"/"m", "女" or "F"/"f"; nothing for any other text.
std::optional<SexChoice> ParseSexChoice(std::string_view text);

// The most numbers one run makes.
inline constexpr uint64_t MaxGenerateCount = 1'000'000'000;

// "C counties × D days × S sequences", the factors of the size of a space.
std::string SpaceFactors(const NumberSpace& space);
// Why a run cannot give count distinct numbers of the space (more than it holds), naming
// its factors; empty when it can.
std::string UniqueCountRefusal(const NumberSpace& space, uint64_t count);

// Calls visit(county, day, sequence) for count numbers chosen as choice says, from a generator
// seeded with seed (the same seed and choice give the same numbers), until visit returns
// false. For Draw, county, date and sequence are each a draw of their own, in that order.
// count <= space.size() for All and Unique.
template <typename Visit>
void DrawNumbers(const NumberSpace& space, DrawChoice choice, uint64_t count, uint64_t seed, const Visit& visit)
{
    RandomDraw draw(seed);
    switch (choice) {
    case DrawChoice::Draw: {
        const RandomDraw::Bound counties(space.counties()), days(space.days()), sequences(space.sequences());
        const SexChoice sex = space.sex();
        for (uint64_t i = 0; i < count; ++i) {
            const uint64_t county = draw.Below(counties);
            const uint64_t day = draw.Below(days);
            if (!visit(county, day, SequenceAt(sex, draw.Below(sequences))))
                return;
        }
        return;
    }
    case DrawChoice::Unique: {
        const IndexPermutation permutation(space.size(), draw);
        for (uint64_t i = 0; i < count; ++i) {
            const NumberParts parts = space.At(permutation(i));
            if (!visit(parts.county, parts.day, parts.sequence))
                return;
        }
        return;
    }
    case DrawChoice::All:
        for (uint64_t i = 0; i < count; ++i) {
            const NumberParts parts = space.At(i);
            if (!visit(parts.county, parts.day, parts.sequence))
                return;
        }
        return;
    }
}

}  // namespace velmora
