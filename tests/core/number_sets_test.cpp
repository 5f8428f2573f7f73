// The sets of numbers a generation draws from: births for an age range, the index of every
// number of a choice, and the seeded permutation that gives distinct ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "velmora/generate/AgeRange.h"
#include "velmora/generate/IndexPermutation.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/generate/NumberSpace.h"

using namespace velmora;

namespace {

CivilDate D(int y, int m, int d) { return {y, m, d}; }

// The earliest birth belongs to the oldest age and the latest birth to the youngest, so the span's
// two ends are checked against opposite ends of the age range.
TEST(AgeRange, BirthsAtTheEdgesKeepTheAgeRule)
{
    struct Case {
        AgeRange ages;
        CivilDate on;
        CivilDate first, last;
    };
    // Each span opens the day after the birth date that would already be one year too old. For
    // ages 60 to 200 on 2026-01-01, someone born on 1825-01-01 turns 201 that day, so the first
    // birth is 1825-01-02; someone born on 1966-01-01 turns 60 that day and is the last.
    const Case cases[] = {
        // 18 on 2026-06-15: born from 2007-06-16 (turns 19 the day after) to 2008-06-15.
        {{18, 18}, D(2026, 6, 15), D(2007, 6, 16), D(2008, 6, 15)},
        {{0, 17}, D(2026, 6, 15), D(2008, 6, 16), D(2026, 6, 15)},
        {{60, 200}, D(2026, 1, 1), D(1825, 1, 2), D(1966, 1, 1)},
        // On 29 February of a leap year: 28 February of the common year is the latest birth.
        {{1, 1}, D(2024, 2, 29), D(2022, 3, 1), D(2023, 2, 28)},
        {{4, 4}, D(2024, 2, 29), D(2019, 3, 1), D(2020, 2, 29)},
        // One born on 29 February is a year older on 1 March of a common year, not on 28 February.
        {{25, 25}, D(2025, 2, 28), D(1999, 3, 1), D(2000, 2, 28)},
        {{25, 25}, D(2025, 3, 1), D(1999, 3, 2), D(2000, 3, 1)},
    };
    for (const Case& c : cases) {
        const BirthSpan span = BirthDatesForAges(c.ages, c.on);
        EXPECT_EQ(span.first, c.first) << IsoDateText(c.on);
        EXPECT_EQ(span.last, c.last) << IsoDateText(c.on);
        // The edges agree with AgeOn: inside at both, outside one day beyond each.
        EXPECT_EQ(AgeOn(span.first, c.on), c.ages.oldest);
        EXPECT_EQ(AgeOn(span.last, c.on), c.ages.youngest);
    }
}

TEST(AgeRange, TheDaysAroundABirthday)
{
    // Born 2000-06-15: 26 from 2026-06-15; born 2000-02-29: still 25 on 2026-02-28, 26 on 2026-03-01.
    const std::tuple<CivilDate, CivilDate, bool> cases[] = {
        {D(2000, 6, 15), D(2026, 6, 14), false},
        {D(2000, 6, 15), D(2026, 6, 15), true},
        {D(2000, 6, 15), D(2026, 6, 16), true},
        {D(2000, 6, 16), D(2026, 6, 15), false},
        {D(2000, 2, 29), D(2026, 2, 28), false},
        {D(2000, 2, 29), D(2026, 3, 1), true},
        {D(2000, 2, 29), D(2028, 2, 29), true},
    };
    for (const auto& [birth, on, isTwentySixOrMore] : cases) {
        // All births here are in 2000, which makes nobody older than 28 on the dates used. The
        // upper age of 60 therefore never decides a case: the result hangs on span.last alone.
        const BirthSpan span = BirthDatesForAges({26, 60}, on);
        const bool inside = birth >= span.first && birth <= span.last;
        EXPECT_EQ(inside, isTwentySixOrMore) << IsoDateText(birth) << " on " << IsoDateText(on);
    }
}

TEST(AgeRange, Texts)
{
    // A lone age stands for both ends, and in a pair the younger comes first, with equal ends
    // allowed. The limit of 200 passed below is itself accepted, as 61-200 shows, while 201 is
    // not. The text 0018 is refused although its value would be in range.
    const std::pair<const char*, std::optional<std::pair<int, int>>> cases[] = {
        {"0-17", std::pair{0, 17}}, {"61-200", std::pair{61, 200}}, {"30", std::pair{30, 30}},
        {"18-18", std::pair{18, 18}}, {"17-0", std::nullopt},       {"0-201", std::nullopt},
        {"-5", std::nullopt},         {"5-", std::nullopt},         {"", std::nullopt},
        {"a-b", std::nullopt},        {"1-2-3", std::nullopt},      {"0018", std::nullopt},
        {"+1", std::nullopt},         {" 1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const std::optional<AgeRange> ages = ParseAgeRange(text, 200);
        // This has to stop the test on a mismatch, because expected is dereferenced below on the
        // strength of ages alone.
        ASSERT_EQ(ages.has_value(), expected.has_value()) << text;
        if (ages) {
            EXPECT_EQ(ages->youngest, expected->first) << text;
            EXPECT_EQ(ages->oldest, expected->second) << text;
        }
    }
}

TEST(NumberSpace, CountsAndOrdersEveryNumber)
{
    EXPECT_EQ(NumberSpace(1, 1, SexChoice::Female).size(), 450u);
    EXPECT_EQ(NumberSpace(1, 1, SexChoice::Any).size(), 900u);
    // Two counties, three days and the 450 odd sequences from 101 to 999 make 2700 numbers, with
    // indices 0 to 2699.
    const NumberSpace space(2, 3, SexChoice::Male);
    ASSERT_EQ(space.size(), 2u * 3u * 450u);
    // County, then day, then sequence.
    const std::tuple<uint64_t, uint64_t, uint64_t, int> cases[] = {
        {0, 0, 0, 101}, {1, 0, 0, 103}, {449, 0, 0, 999}, {450, 0, 1, 101}, {1349, 0, 2, 999}, {1350, 1, 0, 101},
        {2699, 1, 2, 999},
    };
    // The sequence changes fastest and the county slowest. Index 1349 is 2 * 450 + 449: day 2, and
    // sequence 101 + 2 * 449 = 999. That is the last number of county 0, whose three days take
    // 1350 indices, so index 1350 starts county 1.
    for (const auto& [index, county, day, sequence] : cases) {
        const NumberParts parts = space.At(index);
        EXPECT_EQ(parts.county, county) << index;
        EXPECT_EQ(parts.day, day) << index;
        EXPECT_EQ(parts.sequence, sequence) << index;
    }
    // One sex takes every second sequence, so female index 449 gives 100 + 2 * 449 = 998. With
    // both sexes the step is one, and index 899 gives 999.
    EXPECT_EQ(SequenceAt(SexChoice::Female, 0), 100);
    EXPECT_EQ(SequenceAt(SexChoice::Female, 449), 998);
    EXPECT_EQ(SequenceAt(SexChoice::Any, 899), 999);
}

TEST(IndexPermutation, IsABijectionForEverySize)
{
    // The sizes include the smallest possible ones, powers of two such as 16, and sizes one above
    // a power of two, such as 17 and 4097.
    for (const uint64_t size : {1u, 2u, 3u, 5u, 16u, 17u, 450u, 1000u, 4097u}) {
        for (const uint64_t seed : {1u, 2u}) {
            RandomDraw draw(seed);
            const IndexPermutation permutation(size, draw);
            std::vector<uint64_t> indices;
            for (uint64_t i = 0; i < size; ++i)
                indices.push_back(permutation(i));
            // Once sorted, the results of a bijection on 0 to size - 1 are exactly 0, 1, 2 and so
            // on. A repeated or out-of-range result leaves some place with the wrong value.
            std::sort(indices.begin(), indices.end());
            for (uint64_t i = 0; i < size; ++i)
                ASSERT_EQ(indices[i], i) << "size " << size << " seed " << seed;
        }
    }
}

TEST(IndexPermutation, SeedsGiveDifferentOrders)
{
    RandomDraw first(1), second(2);
    const IndexPermutation a(1'000'000'000, first), b(1'000'000'000, second);
    int same = 0;
    std::set<uint64_t> seen;
    for (uint64_t i = 0; i < 1000; ++i) {
        // Two unrelated orders of a billion numbers agree at a given index about once in a
        // billion, so even one match in 1000 is unlikely. The fixed seeds keep the outcome the
        // same from run to run.
        same += a(i) == b(i);
        seen.insert(a(i));
        EXPECT_LT(a(i), 1'000'000'000u);
    }
    EXPECT_LT(same, 5);
    EXPECT_EQ(seen.size(), 1000u);
    // Spread over the whole range, not bunched at its start.
    EXPECT_GT(*seen.rbegin(), 900'000'000u);
    // With evenly spread results, the chance that none of 1000 falls in the lowest tenth is 0.9 to
    // the power 1000, about 10^-46; the same holds for the highest tenth above.
    EXPECT_LT(*seen.begin(), 100'000'000u);
}

TEST(NumberAssembly, IntoABufferAsIntoAText)
{
    const std::tuple<int, int, int, int, bool> cases[] = {
        {1990, 2, 3, 100, false}, {2000, 12, 31, 999, false}, {1800, 1, 1, 101, false}, {1999, 7, 9, 455, true},
    };
    for (const auto& [year, month, day, sequence, fifteen] : cases) {
        // Eighteen characters fill the buffer with no room for a terminating null, so the text is
        // built from the returned length.
        char digits[18];
        const std::size_t length = AssembleNumberInto(digits, "110105", year, month, day, sequence, fifteen);
        EXPECT_EQ(std::string(digits, length), AssembleNumber("110105", year, month, day, sequence, fifteen ? 15 : 18));
    }
}

}  // namespace

namespace {

TEST(RandomDrawBound, RemainderIsTheRemainder)
{
    RandomDraw values(99);
    for (const uint64_t count : {uint64_t{1}, uint64_t{2}, uint64_t{3}, uint64_t{450}, uint64_t{900}, uint64_t{36525},
                                 uint64_t{1} << 32, (uint64_t{1} << 63) + 1, UINT64_MAX - 1, UINT64_MAX}) {
        const RandomDraw::Bound bound(count);
        // The values sit where a remainder wraps: for a count of 450, 449 stays 449 and 450
        // becomes 0. For a count of 1, each remainder is 0.
        for (const uint64_t value : {uint64_t{0}, count - 1, count, UINT64_MAX, UINT64_MAX - 1})
            EXPECT_EQ(bound.Remainder(value), value % count) << count << " " << value;
        // The generator is shared by all counts and runs on, so each count meets new values, yet
        // seed 99 makes a failure repeatable.
        for (int i = 0; i < 2000; ++i) {
            const uint64_t value = values.Below(UINT64_MAX) ^ (uint64_t{1} << 63);
            ASSERT_EQ(bound.Remainder(value), value % count) << count << " " << value;
        }
    }
}

}  // namespace
