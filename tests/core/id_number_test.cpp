/*
 * Checks the number record, its check character, the random draws behind its sequence and the
 * fields shown for a valid number. A record answers from a part that was set, and otherwise from
 * fixed positions in the number text it was built with. Those positions are always the ones of the
 * 18-character form. Several cases fix results for malformed text, so that a change in how
 * characters are weighed or parsed is noticed. Tests that use the process-wide random generator
 * seed it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/idnumber/NumberFields.h"
#include "velmora/idnumber/RandomDraw.h"

using namespace velmora;

namespace {

struct CheckCase {
    std::string text;
    char expected;
};
// GoogleTest finds this by argument lookup, so it must stay in the namespace of the type. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class ComputeCheckCharTest : public testing::TestWithParam<CheckCase> {};

// The member and the free function must agree. For 11010519491231002 the weighted sum is 167 and
// 167 % 11 = 2, which stands for X. Fewer than 17 characters give NUL.
TEST_P(ComputeCheckCharTest, GivesCharacterOfFirstSeventeen)
{
    const CIdNumber record;
    EXPECT_EQ(record.ComputeCheckChar(GetParam().text), GetParam().expected);
    EXPECT_EQ(CheckCharOf(GetParam().text), GetParam().expected);
}

// The weights add up to 100, and '/' lies one below '0', hence the sum of -100. A remainder in C++
// takes the sign of the sum, so it can be negative, which also gives NUL. The last literal is
// split because a hex escape would take in the zeros after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComputeCheckCharTest,
    testing::Values(CheckCase{"11010519491231002", 'X'},
                    CheckCase{"00000000000000000", '1'},
                    CheckCase{"110101199001011234", '7'},      // only 17 characters count
                    CheckCase{"11010519900307123", '9'},
                    CheckCase{"1101051949123100", '\0'},       // 16 characters
                    CheckCase{"", '\0'},
                    CheckCase{"/////////////////", '\0'},      // sum -100, remainder -1
                    CheckCase{"0000000000000000:", '3'},       // ':' weighs as 10: 20 % 11 = 9
                    CheckCase{"A0000000000000000", '3'},       // 'A' weighs as 17: 119 % 11 = 9
                    CheckCase{"\x81" "0000000000000000", '\0'}));  // high bit: -175 * 7, remainder -4

struct VerifyCase {
    std::string number;
    bool valid;
};
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << '"' << c.number << '"'; }

class VerifyCheckCharTest : public testing::TestWithParam<VerifyCase> {};

// The 18th character is compared with the one computed from the first 17, and nothing after it is
// read. The last case passes its length to std::string, since the text would otherwise end before
// the NUL.
TEST_P(VerifyCheckCharTest, MatchesOnlyTheRightCharacter)
{
    EXPECT_EQ(CIdNumber(GetParam().number).VerifyCheckChar(), GetParam().valid) << GetParam().number;
}

INSTANTIATE_TEST_SUITE_P(Cases, VerifyCheckCharTest,
                         testing::Values(VerifyCase{"11010519491231002X", true},
                                         VerifyCase{"11010519491231002x", false},   // only capital X
                                         VerifyCase{"110105194912310029", false},
                                         VerifyCase{"110101199001011237", true},
                                         VerifyCase{"110101199001011237extra", true},  // after 18 ignored
                                         VerifyCase{"11010519491231002", false},   // 17 characters
                                         VerifyCase{"", false},
                                         // a NUL result matches a NUL 18th character byte for byte
                                         VerifyCase{std::string("/////////////////\0", 18), true}));

TEST(IdNumber, DefaultRecordIsEmptyAndDoesNotVerify)
{
    const CIdNumber record;
    EXPECT_EQ(record.GetRegionCode(), "");
    EXPECT_EQ(record.GetBirthYear(), "");
    EXPECT_EQ(record.GetBirthMonth(), "");
    EXPECT_EQ(record.GetBirthDay(), "");
    EXPECT_EQ(record.GetSequence(), 0);
    EXPECT_FALSE(record.VerifyCheckChar());
}

struct GetterCase {
    std::string number;
    std::string region, year, month, day;
    int sequence;
};
void PrintTo(const GetterCase& c, std::ostream* out) { *out << '"' << c.number << '"'; }

class GetterFallbackTest : public testing::TestWithParam<GetterCase> {};

// Region is read at offsets 0 to 5, year 6 to 9, month 10 and 11, day 12 and 13, sequence 14 to
// 16. A 15-digit number is cut at the same places: 110105491231002 gives year 4912, month 31 and
// day 00. Positions past the end give empty text, or 0 for the sequence.
TEST_P(GetterFallbackTest, ReadsEighteenCharacterPositionsOfNumber)
{
    const GetterCase& c = GetParam();
    const CIdNumber record(c.number);
    EXPECT_EQ(record.GetRegionCode(), c.region);
    EXPECT_EQ(record.GetBirthYear(), c.year);
    EXPECT_EQ(record.GetBirthMonth(), c.month);
    EXPECT_EQ(record.GetBirthDay(), c.day);
    EXPECT_EQ(record.GetSequence(), c.sequence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetterFallbackTest,
    testing::Values(GetterCase{"11010519491231002X", "110105", "1949", "12", "31", 2},
                    GetterCase{"1101051949", "110105", "1949", "", "", 0},
                    GetterCase{"1101", "1101", "", "", "", 0},
                    GetterCase{"110105491231002", "110105", "4912", "31", "00", 2},   // 18-character positions
                    GetterCase{"11010519491231-5x", "110105", "1949", "12", "31", -5},  // atoi sign
                    GetterCase{"11010519491231 7a", "110105", "1949", "12", "31", 7},   // atoi skips blanks
                    GetterCase{"11010519491231abc", "110105", "1949", "12", "31", 0}));

TEST(IdNumber, SetPartWinsOverNumberAndEmptyTextUnsetsIt)
{
    CIdNumber record("11010519491231002X");
    record.SetBirthYear("1990");
    EXPECT_EQ(record.GetBirthYear(), "1990");
    // An empty part means not set, so the year is read from the number again: setting a part does
    // not alter the number text.
    record.SetBirthYear("");
    EXPECT_EQ(record.GetBirthYear(), "1949");
}

TEST(IdNumber, ClearEmptiesEveryPart)
{
    CIdNumber record;
    record.SetRegionCode("110105");
    record.SetBirthYear("1990");
    record.SetBirthMonth("03");
    record.SetBirthDay("07");
    record.RandomizeSequence();
    record.Clear();
    // Joining the four texts checks them at once, since the result is empty only if each of them
    // is.
    EXPECT_EQ(record.GetRegionCode() + record.GetBirthYear() + record.GetBirthMonth() + record.GetBirthDay(), "");
    EXPECT_EQ(record.GetSequence(), 0);
    EXPECT_EQ(record.ComputeCheckChar("11010519491231002"), 'X');   // tables survive
}

// Every call is a draw of its own: no reseeding from the clock, so calls within one second
// differ and every value from 100 to 999 comes out.
TEST(IdNumber, RandomSequenceIsThreeDigitsAndEveryDrawIsItsOwn)
{
    // A fixed seed makes the limits below hold or fail the same way on every run.
    velmora::SeedProcessRandom(8);
    std::set<int32_t> seen;
    int repeats = 0;
    // No draw can be 0, so the first one is not counted as a repeat.
    int32_t previous = 0;
    for (int i = 0; i < 20000; ++i) {
        CIdNumber record;
        record.RandomizeSequence();
        const int32_t sequence = record.GetSequence();
        ASSERT_GE(sequence, 100);
        ASSERT_LE(sequence, 999);
        seen.insert(sequence);
        repeats += sequence == previous;
        previous = sequence;
    }
    // 100 to 999 is 900 values. With 20000 draws each is expected about 22 times, so one that is
    // missing points to a wrong range.
    EXPECT_EQ(seen.size(), 900u);
    EXPECT_LT(repeats, 60);   // about 22 expected from 1 in 900
}

TEST(RandomDraw, SameSeedSameDrawsAndEveryValueBelowTheCount)
{
    // Two generators with one seed must stay in step, so each draw from the first is matched by
    // one from the second.
    velmora::RandomDraw first(42), second(42);
    std::set<uint64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const uint64_t value = first.Below(7);
        EXPECT_EQ(value, second.Below(7));
        ASSERT_LT(value, 7u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(velmora::RandomDraw(5).Below(1), 0u);

    velmora::SeedProcessRandom(42);
    velmora::RandomDraw reference(42);
    // The process-wide generator must follow a private one with the same seed. A draw made by
    // other code between the seeding and this loop would put them out of step.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(velmora::ProcessRandom().Below(1000), reference.Below(1000));
}

TEST(IdNumber, IntToDecimalString)
{
    // Zero and negative values give empty text, not "0" or a sign, so this is no general
    // conversion.
    const std::pair<int32_t, std::string> cases[] = {
        {0, ""}, {-5, ""}, {7, "7"}, {1950, "1950"}, {2006, "2006"}, {INT32_MAX, "2147483647"}, {INT32_MIN, ""}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(IntToDecimalString(value), text) << value;
}

TEST(NumberFields, SexAndBirthdayOfBothForms)
{
    struct Case {
        std::string number, sex, birthday;
    };
    // Sex follows the last digit of the sequence, odd for 男 and even for 女: 003 gives 男, 002 gives
    // 女. It is the 17th character of the long form and the 15th of the short one. The short form
    // always gets the century 19, so 080307 is read as 1908, not 2008.
    const Case cases[] = {
        {"11010519491231002X", "女", "1949年12月31日"},
        {"110105194912310038", "男", "1949年12月31日"},
        {"110105491231002", "女", "1949年12月31日"},
        {"110105080307123", "男", "1908年03月07日"},
        {"1101051949123100AX", "女", "1949年12月31日"},   // a non-digit counts as 0
    };
    for (const Case& c : cases) {
        // Made anew for every case, so a field left unfilled cannot pass with the value of the
        // case before.
        ResultFields fields;
        FillResultFields(c.number, "北京 市辖区 西城区", fields);
        EXPECT_EQ(fields.number, c.number);
        EXPECT_EQ(fields.place, "北京 市辖区 西城区");
        EXPECT_EQ(fields.sex, c.sex) << c.number;
        EXPECT_EQ(fields.birthday, c.birthday) << c.number;
    }
}

}  // namespace
