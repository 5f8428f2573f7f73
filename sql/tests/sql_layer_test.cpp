// The layer under the SQL functions: the built-in data answers as the files of the source tree,
// and the rules texts.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/sql/EmbeddedData.h"
#include "velmora/sql/IdcardFunctions.h"

namespace velmora::sql {
namespace {

const std::string RegionDir = std::string(VELMORA_SOURCE_DIR) + "/身份证号地区头/";

TEST(SqlBuiltInData, PlacesEveryCodeAsTheRegionFilesDo)
{
    RegionIndex files;
    files.Load(RegionDir);
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(RegionDir), error)) << error;
    std::set<std::string> codes;
    for (const std::string& code : history.Codes())
        codes.insert(code);
    for (const EmbeddedFile& file : EmbeddedRegionFiles())
        ReadRegionText(file.bytes, [&](const RegionLine& line) {
            codes.insert(line.code);
            return false;
        });
    // Odd codes as well: empty, cut short, with a letter, or seven bytes long with a byte outside
    // ASCII. Both indexes must agree on them too, whatever the answer is.
    for (const char* extra : {"", "1", "11", "1101", "119999", "990000", "1a0101", "110105\xff"})
        codes.insert(extra);
    // Keeps the test from passing on little or nothing, since the loop below checks only the codes
    // collected.
    ASSERT_GT(codes.size(), 3000u);
    const RegionRules& builtIn = DefaultRules();
    EXPECT_EQ(builtIn.index().OpenedFiles(), files.OpenedFiles());
    for (const std::string& code : codes)
        EXPECT_EQ(builtIn.index().Lookup(code), files.Lookup(code)) << code;
}

TEST(SqlBuiltInData, HistoryHasTheTableOfTheSourceTree)
{
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(RegionDir), error)) << error;
    const RegionRules& rules = RulesNamed("history");
    for (const std::string& code : history.Codes()) {
        const auto spans = history.Spans(code);
        const auto builtIn = rules.options().history->Spans(code);
        // An assertion, so that a built-in side with fewer or no spans stops the test before
        // back() is called on it. Earlier spans are compared by number only, not by place.
        ASSERT_EQ(builtIn.size(), spans.size()) << code;
        EXPECT_EQ(SpanPlace(builtIn.back()), SpanPlace(spans.back())) << code;
    }
}

TEST(SqlRulesText, NamesTheModes)
{
    struct Case {
        const char* text;
        bool history;
        bool permits;
    };
    for (const Case& c : {Case{"default", false, false}, Case{" default ", false, false}, Case{"history", true, false},
                          Case{"permits", false, true}, Case{"history,permits", true, true},
                          Case{"permits , history", true, true}, Case{"history,history", true, false}}) {
        const RulesChoice choice = ParseRules(c.text);
        EXPECT_EQ(choice.history, c.history) << c.text;
        // ParseRules sets bit i for entry i of DocumentKinds, so this expects 'permits' to stay
        // first there.
        EXPECT_EQ(choice.documents.test(0), c.permits) << c.text;
    }
}

TEST(SqlRulesText, RefusesAnythingElseWithTheWordAndWhatIsAccepted)
{
    // 'history,' and ',permits' each hold an empty word, 'default' is accepted only alone, and
    // 'history;permits' is one word because only commas split.
    for (const char* text : {"", "Default", "bogus", "history,", ",permits", "default,history", "history;permits"}) {
        try {
            ParseRules(text);
            ADD_FAILURE() << text;
        } catch (const UnknownRules& error) {
            EXPECT_NE(std::string(error.what()).find("unknown idcard rules '"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("'history', 'permits'"), std::string::npos) << error.what();
        }
    }
    const std::string longText(10000, 'x');
    try {
        ParseRules(longText);
        ADD_FAILURE();
    } catch (const UnknownRules& error) {
        // Only 40 of the 10000 characters and '...' are quoted. The list of accepted words counts
        // toward the 200 too, so new document kinds use up the margin.
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

TEST(SqlFunctions, AnswerAnyBytes)
{
    const RegionRules& rules = DefaultRules();
    EXPECT_STREQ(InvalidReason(std::string(1 << 20, '\xff'), rules), "length");
    // The explicit length keeps the final NUL as the 18th character, so the number passes the
    // length test and fails on its check character.
    EXPECT_STREQ(InvalidReason(std::string("11010519491231002\0", 18), rules), "check character");
    EXPECT_FALSE(LongForm("110105200001010024", rules) == std::nullopt);
    // The 15-digit form has only two digits for the year, read as 19xx, so a birth in 2000 has no
    // short form.
    EXPECT_EQ(ShortForm("110105200001010024", rules), std::nullopt);
    // The long form puts 19 after the six-digit region code and the check character X at the end;
    // the space before the number is ignored.
    EXPECT_EQ(LongForm(" 110105491231002", rules), "11010519491231002X");
    EXPECT_EQ(ShortForm("110105491231002 ", rules), "110105491231002");
    EXPECT_THROW(Mask("1", -1, 0), std::invalid_argument);
}

}  // namespace
}  // namespace velmora::sql
