/*
 * Checks ages, birth dates, ISO dates and masked numbers against tables in which each row is one
 * call and its answer. AgeOn, BirthDateOf and ParseIsoDate answer with an empty optional when
 * there is no result, so bad input is compared with std::nullopt. IsoDateText is both tested and
 * used to word the age failures. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "velmora/idnumber/HolderAge.h"
#include "velmora/idnumber/NumberMask.h"

using namespace velmora;

namespace {

TEST(HolderAge, WholeYearsReachedOnTheDay)
{
    const struct {
        CivilDate birth, on;
        // Optional, because age 0 on the day of birth must differ from no age before it.
        std::optional<int> age;
    } cases[] = {
        {{1990, 6, 15}, {2020, 6, 14}, 29},    // the day before the birthday
        {{1990, 6, 15}, {2020, 6, 15}, 30},    // the birthday
        {{1990, 6, 16}, {2020, 6, 15}, 29},
        {{1990, 6, 15}, {2020, 6, 16}, 30},    // the day after
        {{1990, 6, 15}, {1990, 6, 15}, 0},     // the day of birth
        {{1990, 6, 15}, {1990, 6, 14}, std::nullopt},  // before the birth
        {{1990, 12, 31}, {1991, 1, 1}, 0},
        {{2000, 2, 29}, {2023, 2, 28}, 22},    // common year: not yet on 28 February
        {{2000, 2, 29}, {2023, 3, 1}, 23},     // ... reached on 1 March
        {{2000, 2, 29}, {2024, 2, 28}, 23},    // leap year: not before 29 February
        {{2000, 2, 29}, {2024, 2, 29}, 24},
        {{1949, 12, 31}, {2049, 12, 31}, 100},
    };
    // The year difference counts in full only once month and day are reached: 2020 - 1990 = 30,
    // but 29 on 14 June.
    for (const auto& c : cases)
        EXPECT_EQ(AgeOn(c.birth, c.on), c.age) << IsoDateText(c.birth) << " on " << IsoDateText(c.on);
}

TEST(HolderAge, BirthDateOfBothLengths)
{
    EXPECT_EQ(BirthDateOf("11010519491231002X"), (CivilDate{1949, 12, 31}));
    // The 15-digit form has a two-digit year, read as 19xx: 491231 gives 1949-12-31.
    EXPECT_EQ(BirthDateOf("110105491231002"), (CivilDate{1949, 12, 31}));
    EXPECT_EQ(BirthDateOf("110105200002290011"), (CivilDate{2000, 2, 29}));
    // In turn: 1900 was no leap year, month 13, 13 characters, a letter in the year, 29 February
    // 1949 in the short form, and no text.
    for (const char* none : {"110105190002290011", "11010519491331002X", "1101051949123", "11010519x91231002X",
                             "110105490229002", ""})
        EXPECT_EQ(BirthDateOf(none), std::nullopt) << none;
}

TEST(HolderAge, IsoDatesAreStrict)
{
    EXPECT_EQ(ParseIsoDate("2024-02-29"), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(IsoDateText({2024, 2, 9}), "2024-02-09");
    // written without a format call, the same text
    for (const CivilDate date : {CivilDate{2024, 2, 9}, CivilDate{0, 1, 1}, CivilDate{9999, 12, 31},
                                 CivilDate{1900, 10, 20}, CivilDate{987, 6, 5}}) {
        char text[IsoDateBytes];
        // The returned value bounds the string, so the buffer needs no terminating zero. Years 0
        // and 987 are included because padding could differ there.
        EXPECT_EQ(std::string(text, PutIsoDate(text, date)), IsoDateText(date));
    }
    // Valid dates in another notation fail too: a one-digit month, no hyphens, slashes, a trailing
    // space or a full-width digit.
    for (const char* bad : {"2023-02-29", "2024-2-29", "20240229", "2024-02-29 ", "2024/02/29", "", "２024-02-29",
                            "2024-13-01", "2024-00-10"})
        EXPECT_EQ(ParseIsoDate(bad), std::nullopt) << bad;
}

TEST(NumberMask, HidesTheMiddle)
{
    const struct {
        const char* text;
        // Characters left visible at each end. The rest become one star each, 18 - 6 - 4 = 8 in
        // the first row; when front and back together reach the length, the text comes back
        // unchanged.
        std::size_t front, back;
        const char* masked;
    } cases[] = {
        {"11010519491231002X", 6, 4, "110105********002X"},
        {"110105491231002", 6, 4, "110105*****1002"},
        {"11010519491231002X", 0, 0, "******************"},
        {"11010519491231002X", 3, 0, "110***************"},
        {"11010519491231002X", 17, 1, "11010519491231002X"},  // no middle left
        {"11010519491231002X", 20, 4, "11010519491231002X"},
        {"12345678901", 6, 4, "123456*8901"},
        {"1234567890", 6, 4, "1234567890"},                   // too short to mask
        {"", 6, 4, ""},
        {"张三李四王五赵六孙七钱八", 2, 2, "张三********钱八"},  // characters, not bytes
        {"\xff\xfe\xfd", 1, 1, "\xff*\xfd"},                  // stray bytes count one each
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskNumber(c.text, c.front, c.back), c.masked) << c.text;
    // Left out, the counts act as 6 and 4.
    EXPECT_EQ(MaskNumber("11010519491231002X"), "110105********002X");
}

}  // namespace
