// The document kinds beside the resident card: the published examples of each card
// (tests/data/card_examples.tsv, with where each comes from), and cases worked by hand from each
// rule, judged through the verdict that every host uses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "velmora/region/RegionIndex.h"
#include "velmora/validate/DocumentKinds.h"
#include "velmora/validate/RegionRules.h"

using namespace velmora;

namespace {

RegionOptions Accepting(std::initializer_list<const char*> names)
{
    RegionOptions options;
    for (const char* name : names)
        options.documents.set(static_cast<std::size_t>(DocumentKindNamed(name) - DocumentKinds));
    return options;
}

RegionOptions AcceptingAll()
{
    RegionOptions options;
    options.documents.set();
    return options;
}

class DocumentKindsTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_index = new RegionIndex;
        s_index->Load(std::string(VELMORA_SOURCE_DIR) + "/身份证号地区头");
    }
    static void TearDownTestSuite() { delete s_index; }

    static RulesResult Judge(const std::string& text, const RegionOptions& options)
    {
        RulesResult result;
        VerifyNumber(text, RegionRules(*s_index, options), result);
        return result;
    }

    static RegionIndex* s_index;
};

RegionIndex* DocumentKindsTest::s_index = nullptr;

struct Example {
    std::string text;
    std::string kind;
    bool valid;
};

std::vector<Example> ReadExamples()
{
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tests/data/card_examples.tsv");
    std::vector<Example> examples;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Example example;
        std::string verdict;
        std::getline(fields, example.text, '\t');
        std::getline(fields, example.kind, '\t');
        std::getline(fields, verdict, '\t');
        example.valid = verdict == "valid";
        examples.push_back(example);
    }
    return examples;
}

TEST_F(DocumentKindsTest, EveryPublishedExampleGetsItsAnswer)
{
    const std::vector<Example> examples = ReadExamples();
    ASSERT_EQ(examples.size(), 19u);
    for (const Example& example : examples) {
        // With its own kind alone, and with every kind: a card's number is no other card's.
        for (const RegionOptions& options : {Accepting({example.kind.c_str()}), AcceptingAll()}) {
            const RulesResult result = Judge(example.text, options);
            EXPECT_EQ(result.valid(), example.valid) << example.text << " " << VerifyReasonName(result.reason);
            if (result.valid()) {
                EXPECT_STREQ(result.kind->name, example.kind.c_str()) << example.text;
            }
        }
    }
}

// One case: the text, the kinds accepted, and the answer.
struct Case {
    const char* text;
    const char* kinds;   // comma-separated names
    VerifyReason reason;
    char expected;         // the right check character of a CheckChar failure
    const char* sex;       // of a valid number
    const char* detail;    // of a valid number
    const char* place = "";
};

RegionOptions OptionsOf(const std::string& kinds)
{
    RegionOptions options;
    std::istringstream words(kinds);
    std::string word;
    while (std::getline(words, word, ','))
        options.documents.set(static_cast<std::size_t>(DocumentKindNamed(word) - DocumentKinds));
    return options;
}

void ExpectCases(const std::vector<Case>& cases, const std::function<RulesResult(const std::string&, const RegionOptions&)>& judge)
{
    for (const Case& c : cases) {
        const RulesResult result = judge(c.text, OptionsOf(c.kinds));
        EXPECT_EQ(result.reason, c.reason) << c.text << ": " << VerifyReasonName(result.reason);
        EXPECT_EQ(result.expectedCheck, c.expected) << c.text;
        if (c.reason == VerifyReason::None) {
            EXPECT_EQ(result.fields.sex, c.sex) << c.text;
            EXPECT_EQ(result.detail, c.detail) << c.text;
            EXPECT_EQ(result.fields.place, c.place) << c.text;
        }
    }
}

// Worked by hand: letters A 10 ... Z 35, a blank worth 36 before a single letter, weights
// 9 8 7 6 5 4 3 2 1, the sum divisible by 11. WX123456: 32*9 + 33*8 + 77 = 629, 629 mod 11 = 2,
// check 9 (the shortcut of letters 1-26 without the blank gives 8).
TEST_F(DocumentKindsTest, HongKongCards)
{
    ExpectCases(
        {
            {"A123456(3)", "hk", VerifyReason::None, '\0', "", ""},
            {"A123456（3）", "hk", VerifyReason::None, '\0', "", ""},
            {"A123456(3）", "hk", VerifyReason::None, '\0', "", ""},
            {"A1234563", "hk", VerifyReason::None, '\0', "", ""},
            {"WX123456(9)", "hk", VerifyReason::None, '\0', "", ""},
            {"XG123456(4)", "hk", VerifyReason::None, '\0', "", ""},
            {"WX123456(8)", "hk", VerifyReason::CheckChar, '9', "", ""},
            {"A123456(4)", "hk", VerifyReason::CheckChar, '3', "", ""},
            {"A123456(3", "hk", VerifyReason::Form, '\0', "", ""},
            {"A123456)3(", "hk", VerifyReason::Form, '\0', "", ""},
            {"A123456(33)", "hk", VerifyReason::Form, '\0', "", ""},
            {"A12345(6)", "hk", VerifyReason::Length, '\0', "", ""},
            {"A1234567(8)", "hk", VerifyReason::Length, '\0', "", ""},
            // Not a card's text: the answer stays the resident card's.
            {"a123456(3)", "hk", VerifyReason::Length, '\0', "", ""},
            {"ABC123456(7)", "hk", VerifyReason::Length, '\0', "", ""},
            // Without the kind accepted.
            {"A123456(3)", "mo,tw", VerifyReason::Length, '\0', "", ""},
        },
        Judge);
}

TEST_F(DocumentKindsTest, MacaoCardsByTheirFormOnly)
{
    ExpectCases(
        {
            {"1234567(8)", "mo", VerifyReason::None, '\0', "", "format only"},
            {"5123456（0）", "mo", VerifyReason::None, '\0', "", "format only"},
            {"7000000(9)", "mo", VerifyReason::None, '\0', "", "format only"},
            {"2123456(7)", "mo", VerifyReason::Form, '\0', "", ""},
            {"1234567(A)", "mo", VerifyReason::Form, '\0', "", ""},
            {"1234567(8", "mo", VerifyReason::Form, '\0', "", ""},
            {"123456(7)", "mo", VerifyReason::Length, '\0', "", ""},
            // Eight bare digits are not taken for a card.
            {"12345678", "mo", VerifyReason::Length, '\0', "", ""},
        },
        Judge);
}

// Worked by hand: the letter's value (I 34, O 35, W 32, X 30, Y 31, Z 33 out of order) gives
// two digits weighted 1 and 9, then 8 ... 1, the check 1, the sum divisible by 10. I123456781:
// 3 + 4*9 + 1*8 + (2*7 + 3*6 + 4*5 + 5*4 + 6*3 + 7*2 + 8*1) = 159, check 1 (I as 18 gives 7).
TEST_F(DocumentKindsTest, TaiwanNumbers)
{
    ExpectCases(
        {
            {"A123456789", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"I123456781", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"I123456787", "tw", VerifyReason::CheckChar, '1', "", ""},
            {"O123456782", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"W123456789", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"X123456787", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"Y123456788", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"Z123456780", "tw", VerifyReason::None, '\0', "男", "国民身分证"},
            {"A800000014", "tw", VerifyReason::None, '\0', "男", "居留证统一证号 外国人或无国籍人"},
            {"A900000007", "tw", VerifyReason::None, '\0', "女", "居留证统一证号 外国人或无国籍人"},
            {"A980000001", "tw", VerifyReason::None, '\0', "女", "居留证统一证号 香港或澳门居民"},
            // The older resident certificates: a second letter A-D counted as 0-3.
            {"AB12345677", "tw", VerifyReason::None, '\0', "女", "居留证统一证号（旧式）"},
            {"AC12345679", "tw", VerifyReason::None, '\0', "男", "居留证统一证号（旧式）"},
            {"AE12345673", "tw", VerifyReason::Form, '\0', "", ""},
            {"D012345678", "tw", VerifyReason::Form, '\0', "", ""},
            {"A234567890", "tw", VerifyReason::CheckChar, '3', "", ""},
            {"A12345678", "tw", VerifyReason::Length, '\0', "", ""},
            {"A1234567890", "tw", VerifyReason::Length, '\0', "", ""},
            // Every card accepted: the Taiwan rule read further than Hong Kong's.
            {"A234567890", "hk,mo,tw", VerifyReason::CheckChar, '3', "", ""},
        },
        Judge);
}

TEST_F(DocumentKindsTest, ForeignersPermanentResidenceCards)
{
    ExpectCases(
        {
            {"91184019900101123X", "foreign", VerifyReason::None, '\0', "男", "美国", "北京"},
            {"931392198512310029", "foreign", VerifyReason::None, '\0', "女", "日本", "上海"},
            {"911999199001011236", "foreign", VerifyReason::Nationality, '\0', "", ""},
            // Taiwan's province code has no office that accepts the cards; 98 is no province.
            {"917184199001011233", "foreign", VerifyReason::Region, '\0', "", ""},
            {"919840199001011237", "foreign", VerifyReason::Region, '\0', "", ""},
            {"911840199001011230", "foreign", VerifyReason::CheckChar, 'X', "", ""},
            {"911840199002301230", "foreign", VerifyReason::Date, '\0', "", ""},
            // Without the kind, the resident card's answer: province 91 is unknown.
            {"91184019900101123X", "permits", VerifyReason::Region, '\0', "", ""},
        },
        Judge);
    const RulesResult result = Judge("91184019900101123X", Accepting({"foreign"}));
    EXPECT_EQ(result.fields.birthday, "1990年01月01日");
    EXPECT_STREQ(result.kind->printedKind, "外国人永久居留身份证");
}

}  // namespace
