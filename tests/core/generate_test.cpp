/*
 * Checks the steps that turn chosen parts into a number: the entries offered for month and day,
 * the assembly of both lengths, the refusals shown to the user and the random choice among
 * entries. The parts are kept as text in a record, and an empty text means not chosen.
 * AssembleNumber takes either such a record with a length index or plain integers with a length in
 * digits, and the two must agree. An empty string stands for no number, and also for no refusal.
 */
#include <gtest/gtest.h>

#include "velmora/generate/BirthDate.h"
#include "velmora/generate/GenerateRefusal.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/generate/RandomPick.h"

using namespace velmora;

namespace {

TEST(BirthDate, DayEntriesFromStoredTexts)
{
    EXPECT_EQ(DayEntries("2000", "02").size(), 29u);
    EXPECT_EQ(DayEntries("1999", "02").size(), 28u);
    EXPECT_EQ(DayEntries("1999", "04").size(), 30u);
    // Entries are texts counted from 1 without padding, so the last one also tells the length of
    // the month.
    EXPECT_EQ(DayEntries("1999", "04").back(), "30");
    EXPECT_TRUE(DayEntries("1999", "").empty());     // no month chosen: nothing outside the table
    EXPECT_EQ(DayEntries("", "02").size(), 29u);     // atoi("") is 0, a leap year
    EXPECT_EQ(MonthEntries().front(), "1");
    EXPECT_EQ(MonthEntries().size(), 12u);
}

TEST(BirthDate, PaddingOfOneCharacterEntries)
{
    // Just one-character entries get a zero in front. The empty entry stays empty, so a part not
    // chosen does not turn into one that looks chosen.
    const std::pair<std::string, std::string> cases[] = {{"4", "04"}, {"12", "12"}, {"7", "07"}, {"31", "31"}, {"", ""}};
    for (const auto& [entry, padded] : cases)
        EXPECT_EQ(PadToTwoDigits(entry), padded);
}

// Leaves the sequence unset, so it reads as 0 until a test draws one.
CIdNumber Record(const std::string& region, const std::string& year, const std::string& month, const std::string& day)
{
    CIdNumber record;
    record.SetRegionCode(region);
    record.SetBirthYear(year);
    record.SetBirthMonth(month);
    record.SetBirthDay(day);
    return record;
}

// Each part is left out in turn. The sequence is not among the parts that count: the first record
// is complete although none was set.
TEST(NumberAssembly, PresenceOfEveryPart)
{
    EXPECT_TRUE(HasAllParts(Record("110101", "1990", "03", "07")));
    EXPECT_FALSE(HasAllParts(Record("", "1990", "03", "07")));
    EXPECT_FALSE(HasAllParts(Record("110101", "", "03", "07")));
    EXPECT_FALSE(HasAllParts(Record("110101", "1990", "", "07")));
    EXPECT_FALSE(HasAllParts(Record("110101", "1990", "03", "")));
}

TEST(NumberAssembly, BothForms)
{
    // The sequence comes from the record; a record built from a number supplies it.
    const CIdNumber withSequence("xxxxxxxxxxxxxx123");
    // The copy keeps the number text, from which the sequence 123 is read at offsets 14 to 16,
    // while the parts set below take the place of the x characters.
    CIdNumber record = withSequence;
    record.SetRegionCode("110101");
    record.SetBirthYear("1990");
    record.SetBirthMonth("03");
    record.SetBirthDay("07");
    const std::string body = "11010119900307123";
    // The weighted sum of the body is 174 and 174 % 11 = 9, which gives the check character 3 and
    // the number 110101199003071233.
    EXPECT_EQ(AssembleNumber(record, LengthIndex18), body + CheckCharOf(body));
    EXPECT_EQ(AssembleNumber(record, LengthIndex15), "110101900307123");
    // -1 is neither of the two length indexes, so nothing is assembled.
    EXPECT_EQ(AssembleNumber(record, -1), "");
    record.SetBirthYear("2008");
    // Fifteen digits keep the last two of the year: 2008 becomes 08 and the century is lost.
    EXPECT_EQ(AssembleNumber(record, LengthIndex15), "110101080307123");
}

TEST(NumberAssembly, PlainValues)
{
    const std::string body = "11010519491231002";
    // Each part has a fixed width and is padded, never cut: sequence 2 becomes 002 and 1000 is
    // refused. Year 12008 is refused for 15 digits as well, although its last two digits would
    // fit.
    const struct {
        std::string_view region;
        int year, month, day, sequence, length;
        std::string number;
    } cases[] = {
        {"110105", 1949, 12, 31, 2, 18, body + CheckCharOf(body)},   // zero-padded parts
        {"110105", 1949, 12, 31, 2, 15, "110105491231002"},
        {"320302", 2008, 3, 7, 999, 15, "320302080307999"},
        {"320302", 2008, 3, 7, 999, 16, ""},                          // no such length
        {"320302", 12008, 3, 7, 999, 18, ""},                         // parts too long for their place
        {"320302", 12008, 3, 7, 999, 15, ""},
        {"320302", 2008, 103, 7, 999, 18, ""},
        {"320302", 2008, 3, 7, 1000, 18, ""},
        {"320302", -1, 3, 7, 100, 18, ""},                            // negative parts
        {"320302", 2008, 3, -7, 100, 15, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AssembleNumber(c.region, c.year, c.month, c.day, c.sequence, c.length), c.number)
            << c.year << "-" << c.month << "-" << c.day << " " << c.sequence << " " << c.length;
}

TEST(NumberAssembly, RecordGivesItsPartsToPlainValues)
{
    CIdNumber record = Record("110105", "1949", "12", "31");
    record.RandomizeSequence();
    // The record form takes an index and the plain form a count of digits, so each pair states the
    // same length in both ways.
    for (const auto& [index, length] : {std::pair{LengthIndex15, 15}, std::pair{LengthIndex18, 18}})
        EXPECT_EQ(AssembleNumber(record, index), AssembleNumber("110105", 1949, 12, 31, record.GetSequence(), length));
}

TEST(NumberAssembly, DrawnSequenceIsThreeDigits)
{
    CIdNumber record = Record("110101", "1990", "03", "07");
    record.RandomizeSequence();
    const std::string number = AssembleNumber(record, LengthIndex18);
    // Must stop the test on failure, since substr throws when the text is shorter than its start
    // position.
    ASSERT_EQ(number.size(), 18u);
    // A drawn sequence is at least 100, so its plain decimal text already has the three digits
    // found in the number.
    EXPECT_EQ(number.substr(14, 3), std::to_string(record.GetSequence()));
    EXPECT_EQ(AssembleNumber(record, LengthIndex15).size(), 15u);
}

TEST(GenerateRefusal, DatesThatDoNotExistAndYearsFifteenDigitsCannotCarry)
{
    const struct {
        const char *year, *month, *day;
        // Holds one of the length indexes, not a number of digits.
        int length;
        const char* refusal;
    } cases[] = {
        {"1999", "02", "29", LengthIndex18, "1999年02月29日不存在，请重新选择日!"},
        {"1999", "04", "31", LengthIndex15, "1999年04月31日不存在，请重新选择日!"},
        {"2000", "02", "29", LengthIndex18, ""},
        {"1952", "02", "29", LengthIndex15, ""},
        {"2008", "12", "01", LengthIndex15, velmora::GenerateFifteenDigitYearMessage},
        {"2000", "01", "01", LengthIndex15, velmora::GenerateFifteenDigitYearMessage},
        {"1999", "12", "31", LengthIndex15, ""},
        {"2049", "12", "31", LengthIndex18, ""},
        {"2008", "02", "30", LengthIndex15, "2008年02月30日不存在，请重新选择日!"},   // the date first
    };
    for (const auto& c : cases)
        EXPECT_EQ(velmora::GenerateRefusal(Record("110101", c.year, c.month, c.day), c.length), c.refusal)
            << c.year << c.month << c.day << " " << c.length;
}

TEST(RandomPick, YearsFollowTheLengthAndDaysTheStoredMonth)
{
    // A year from 2000 on cannot be told apart in 15 digits, so it is left out of the draw for
    // that length only.
    EXPECT_TRUE(velmora::MayDrawYear("1950", LengthIndex15));
    EXPECT_TRUE(velmora::MayDrawYear("1999", LengthIndex15));
    EXPECT_FALSE(velmora::MayDrawYear("2000", LengthIndex15));
    EXPECT_TRUE(velmora::MayDrawYear("2049", LengthIndex18));
    EXPECT_TRUE(velmora::MayDrawDay("28", "1999", "02"));
    EXPECT_FALSE(velmora::MayDrawDay("29", "1999", "02"));
    EXPECT_TRUE(velmora::MayDrawDay("29", "2000", "02"));
    EXPECT_FALSE(velmora::MayDrawDay("31", "1999", "04"));
}

TEST(RandomPick, EntriesUpToALatestDate)
{
    // Parts are compared from the year down and an empty one is not compared, so 2026 with no
    // month may be drawn. Just the order matters: 29 February 2026 comes before the latest date
    // and passes, although no such day exists.
    const CivilDate latest{2026, 3, 15};
    const struct {
        const char *year, *month, *day;
        bool may;
    } cases[] = {
        {"2026", "", "", true},   {"2027", "", "", false},  {"1950", "", "", true},
        {"2026", "03", "", true}, {"2026", "04", "", false}, {"2025", "12", "", true},
        {"2026", "03", "15", true}, {"2026", "03", "16", false}, {"2026", "02", "29", true},
        {"2025", "12", "31", true}, {"2027", "01", "01", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(velmora::MayDrawUpTo(latest, c.year, c.month, c.day), c.may) << c.year << c.month << c.day;
}

TEST(RandomPick, DrawsUniformlyAmongTheAcceptedEntriesOnly)
{
    velmora::RandomDraw draw(3);
    const std::vector<std::string> entries = {"1", "10", "11", "12", "2", "3"};
    const auto twoCharacters = [](const std::string& entry) { return entry.size() == 2; };
    std::vector<int> counts(entries.size());
    // The result is a position in the full list, not among the accepted entries. If it were -1,
    // the cast would make it huge and at() would throw.
    for (int i = 0; i < 3000; ++i)
        ++counts.at(static_cast<std::size_t>(velmora::DrawEntry(entries, twoCharacters, draw)));
    EXPECT_EQ(counts[0] + counts[4] + counts[5], 0);
    // 3000 draws over three accepted entries give about 1000 each. The standard deviation is near
    // 26, so 150 leaves ample room.
    for (int position : {1, 2, 3})
        EXPECT_NEAR(counts[static_cast<std::size_t>(position)], 1000, 150) << position;

    const auto any = [](const std::string&) { return true; };
    // An empty list and a list with no accepted entry both give -1.
    EXPECT_EQ(velmora::DrawEntry({}, any, draw), -1);
    EXPECT_EQ(velmora::DrawEntry(entries, [](const std::string&) { return false; }, draw), -1);
}

}  // namespace
