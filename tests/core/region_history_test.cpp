// The region history table, the rules that judge a region code per mode, and the 15/18
// conversion. The suite names begin with RegionHistory, RegionRules and NumberConversion.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionIndex.h"
#include "support/RegionFixture.h"
#include "velmora/validate/NumberConversion.h"
#include "velmora/validate/RegionPresence.h"
#include "velmora/validate/RegionRules.h"

#ifndef VELMORA_SOURCE_DIR
#error "VELMORA_SOURCE_DIR must name the repository root"
#endif

using namespace velmora;

namespace {

// A valid 18-character number of a region code: born 1980-01-01, sequence 001.
std::string NumberOf(const std::string& code, const std::string& birth = "19800101")
{
    // The first 17 characters are complete here: six of code, eight of birth and three of
    // sequence. CheckCharOf supplies the eighteenth, so a number built here fails only for its
    // code or its date.
    std::string number = code + birth + "001";
    return number + CheckCharOf(number);
}

// The counts line must match this text exactly. Ten lines are the comment, the counts line, the
// column header and seven rows; five codes are fewer than seven spans because 130123 and 132201
// have two rows each. Adding or removing a row means changing the counts line and the messages in
// the counts test, which also cuts this text by offsets.
const char HistoryText[] =
    "# a comment\n"
    "# Counts: 10 lines, 5 codes, 7 spans\n"
    "code\tfirst\tlast\tprovince\tprefecture\tname\tsuccessors\n"
    "110101\t198012\tcurrent\t北京市\t市辖区\t东城区\t\n"
    "110103\t198012\t200912\t北京市\t\t崇文区\t110101\n"
    "110119\tcurrent\tcurrent\t北京市\t市辖区\t延庆区\t\n"
    "130123\t198612\t199212\t河北省\t石家庄市\t栾城县\t\n"
    "130123\t199312\t201904\t河北省\t石家庄市\t正定县\t\n"
    "132201\t198012\t198212\t河北省\t邢台地区\t邢台市\t\n"
    "132201\t198612\t199212\t河北省\t邢台地区\t南宫市\t130581 130582\n";

// The successors of a code's last span, one code each.
std::vector<std::string> SuccessorsOf(const RegionHistory& history, std::string_view code)
{
    std::vector<std::string> codes;
    const auto spans = history.Spans(code);
    // back() on an empty span is undefined, so a code without a history yields an empty list
    // instead.
    if (!spans.empty())
        ForEachSuccessor(spans.back(), [&](std::string_view successor) { codes.emplace_back(successor); });
    return codes;
}

// Owns its place text and has value comparison, so whole lists of spans can be compared in one
// expectation.
struct SpanText {
    int32_t first;
    int32_t last;
    std::string place;
};
// Googletest compares the vectors element by element through this operator.
bool operator==(const SpanText& a, const SpanText& b)
{
    return a.first == b.first && a.last == b.last && a.place == b.place;
}
// Googletest finds this by argument-dependent lookup and prints a readable span on failure instead
// of raw bytes.
void PrintTo(const SpanText& s, std::ostream* out) { *out << s.first << "-" << s.last << " " << s.place; }

std::vector<SpanText> SpansOf(const RegionHistory& history, std::string_view code)
{
    std::vector<SpanText> spans;
    // The place is joined by SpanPlace, so these expectations also cover how the province,
    // prefecture and name columns are put together.
    for (const RegionSpan& span : history.Spans(code))
        spans.push_back({span.first, span.last, SpanPlace(span)});
    return spans;
}

TEST(RegionHistory, SpansOfACodeOldestFirst)
{
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Parse(HistoryText, error)) << error;
    // The row of 110103 has an empty prefecture column, and the place skips it with a single space
    // between province and name.
    EXPECT_EQ(SpansOf(history, "110103"), (std::vector<SpanText>{{198012, 200912, "北京市 崇文区"}}));
    // A whole 18-character number is accepted as the key; its first six characters, 132201, select
    // the spans.
    EXPECT_EQ(SpansOf(history, "132201198001010011"),
              (std::vector<SpanText>{{198012, 198212, "河北省 邢台地区 邢台市"},
                                     {198612, 199212, "河北省 邢台地区 南宫市"}}));
    // "current": the current region files, after every edition
    EXPECT_EQ(SpansOf(history, "110101"), (std::vector<SpanText>{{198012, CurrentRevision, "北京市 市辖区 东城区"}}));
    EXPECT_EQ(SpansOf(history, "110119"),
              (std::vector<SpanText>{{CurrentRevision, CurrentRevision, "北京市 市辖区 延庆区"}}));
    // Besides unlisted codes, the lookup must bear a key that is too short, one with a letter in
    // it and an empty one.
    for (const char* absent : {"119999", "000000", "999999", "11010", "11010x", ""})
        EXPECT_TRUE(history.Spans(absent).empty()) << absent;
    // A code with several rows is listed once, in table order.
    EXPECT_EQ(history.Codes(), (std::vector<std::string>{"110101", "110103", "110119", "130123", "132201"}));
    EXPECT_EQ(SuccessorsOf(history, "110103"), (std::vector<std::string>{"110101"}));
    // The successors stand on the second row of 132201 only; its first row has none, so this also
    // shows that the last span is the one consulted.
    EXPECT_EQ(SuccessorsOf(history, "132201"), (std::vector<std::string>{"130581", "130582"}));
    EXPECT_TRUE(SuccessorsOf(history, "110101").empty());
}

TEST(RegionHistory, MalformedTablesAreRefusedAndLeftEmpty)
{
    const std::string header = "code\tfirst\tlast\tprovince\tprefecture\tname\tsuccessors\n";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "no column header"},
        {"110103\t198012\t200912\t北京市\t\t崇文区\t\n", "1: expected the column header"},
        {header + "110103\t198012\t200912\t北京市\t崇文区\t\n", "2: expected 7"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\n", "2: expected 7"},
        {header + "110103\t198012\t200912\t北京市\t\t\t\n", "2: malformed span"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\t11010\n", "2: malformed span"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\t110101 \n", "2: malformed span"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\t110101  110102\n", "2: malformed span"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\t110101,110102\n", "2: malformed span"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\t11010x\n", "2: malformed span"},
        {header + "11010x\t198012\t200912\t北京市\t\t崇文区\t\n", "2: malformed span"},
        {header + "110103\t200912\t198012\t北京市\t\t崇文区\t\n", "2: malformed span"},
        {header + "110103\tcurrent\t200912\t北京市\t\t崇文区\t\n", "2: malformed span"},
        {header + "110103\t198012\tnow\t北京市\t\t崇文区\t\n", "2: malformed span"},
        {header + "110103\t198012\tCurrent\t北京市\t\t崇文区\t\n", "2: malformed span"},
        {header + "110103\t198012\t200912\t北京市\t\t崇文区\t\n110101\t198012\t201904\t北京市\t\t东城区\t\n",
         "3: codes out of order"},
        {header + "132201\t198012\t198612\t河北省\t\t邢台市\t\n132201\t198612\t199212\t河北省\t\t南宫市\t\n",
         "3: spans of a code overlap"},
        {header + "110119\tcurrent\tcurrent\t北京市\t\t延庆县\t\n110119\tcurrent\tcurrent\t北京市\t\t延庆区\t\n",
         "3: spans of a code overlap"},
    };
    for (const auto& [text, message] : cases) {
        RegionHistory history;
        std::string error;
        // A good table is parsed first, so that the checks below prove the failed parse discarded
        // the old contents and did not merely leave an unused object empty.
        ASSERT_TRUE(history.Parse(HistoryText, error));
        EXPECT_FALSE(history.Parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_TRUE(history.Codes().empty());
        EXPECT_TRUE(history.Spans("110103").empty());
    }
}

// The counts line of the header against what the table holds: a table cut at a line break,
// or holding only its header, is refused like a malformed one.
TEST(RegionHistory, TableThatItsCountsLineDoesNotCountIsRefused)
{
    const std::string text = HistoryText;
    const std::string counts = "# Counts: 10 lines, 5 codes, 7 spans\n";
    // The 11 is the length of "successors" plus its line break, so the cut falls right after the
    // column header.
    const std::size_t headerEnd = text.find("successors\n") + 11;
    // The 12 used in the cuts is the length of the first comment line with its line break, which
    // is where the counts line starts. Cutting at the last "132201" removes one row: 9 lines and 6
    // spans remain, but still 5 codes, because that code keeps its earlier row. Comment lines
    // count as lines, so one appended comment gives 11. The last case has 35001 line breaks, one
    // more than the limit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {text.substr(0, text.rfind("132201")), "holds 9 lines, 5 codes, 6 spans, but its header counts 10 lines, 5 codes, 7 spans"},
        {text.substr(0, headerEnd), "holds 3 lines, 0 codes, 0 spans"},
        {text + "# one more line\n", "holds 11 lines"},
        {text.substr(0, 12) + text.substr(12 + counts.size()), "no counts line"},
        {"# Counts: 10 lines, 5 codes\n" + text.substr(12 + counts.size()), "line 1: malformed counts line"},
        {"# Counts: 10 lines, 5 codes, 7 spans, 1 more\n" + text, "line 1: malformed counts line"},
        {"# Counts: -1 lines, 5 codes, 7 spans\n" + text, "line 1: malformed counts line"},
        {text.substr(0, 12) + counts + text.substr(12), "line 3: a counts line after the first"},
        {std::string(MaxRegionHistoryLines + 1, '\n'), "line 35001: more than 35000 lines"},
    };
    for (const auto& [table, message] : cases) {
        RegionHistory history;
        std::string error;
        ASSERT_TRUE(history.Parse(HistoryText, error)) << error;
        EXPECT_FALSE(history.Parse(table, error)) << table;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        EXPECT_TRUE(history.Codes().empty());
    }
}

// Files in the table's place that are no whole table: each refused with its reason, at once
// (a FIFO nobody writes to is not waited for; a huge sparse file is not read).
TEST(RegionHistory, FilesThatAreNoTableAreRefused)
{
    const RegionFixtureDir fixture;
    const std::filesystem::path dir = fixture.root();
    std::string real;
    {
        std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + RegionHistoryFileName, std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Stops the test if the committed table could not be read; the searches below would otherwise
    // return npos and the offsets made from them would be meaningless.
    ASSERT_GT(real.size(), 100000u);
    // The temporary stream is destroyed at the end of its statement, so the file is flushed and
    // closed before its path is handed to Load.
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    };
    const std::string fifo = (dir / "fifo.tsv").string();
    // Opening a FIFO for reading normally blocks until a writer opens it, so a loader that opened
    // it without checking its type would hang the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string sparse = write("sparse.tsv", "");
    // One byte above the limit, 2097153 against 2097152, is the smallest size that must be
    // refused.
    std::filesystem::resize_file(sparse, MaxRegionHistoryBytes + 1);
    // The real counts, and the table with one line more counted than it holds.
    const std::size_t counts = real.find("# Counts: ");
    const std::size_t countsEnd = real.find('\n', counts);
    // Skips the 10 characters of "# Counts: " and keeps the rest of the line, which the messages
    // below expect word for word as what the table really holds.
    const std::string countsText = real.substr(counts + 10, countsEnd - counts - 10);
    // stoul stops at the first character that is no digit, so only the leading line count is
    // taken.
    const std::size_t lines = std::stoul(countsText);
    std::string changed = real;
    // Only the line count changes. From "10 lines, 5 codes, 7 spans" the first two characters are
    // dropped and 11 is put in front, giving "11 lines, 5 codes, 7 spans".
    changed.replace(counts, countsEnd - counts, "# Counts: " + std::to_string(lines + 1) +
                                                    countsText.substr(std::to_string(lines).size()));
    // The line breaks before the last column title, plus one for the column header itself. In the
    // small table above that would be 2 + 1 = 3.
    const std::size_t headerLines =
        static_cast<std::size_t>(std::count(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(real.find("\tsuccessors\n")), '\n')) + 1;
    // The cut file ends just after the last line break at or before the middle, so each remaining
    // line is whole and only the counts line reveals the loss. The header-only file ends 12
    // characters after the tab before "successors": the tab, ten letters and the line break.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/nonexistent/counties.tsv", "cannot be read (No such file or directory)"},
        {dir.string(), "cannot be read (not a regular file)"},
        {fifo, "cannot be read (not a regular file)"},
        {sparse, "is larger than the limit of 2097152 bytes (2097153 bytes)"},
        {write("cut.tsv", real.substr(0, real.rfind('\n', real.size() / 2) + 1)), "is refused: the table holds"},
        {write("header.tsv", real.substr(0, real.find("\tsuccessors\n") + 12)),
         "is refused: the table holds " + std::to_string(headerLines) + " lines, 0 codes"},
        {write("changed.tsv", changed), "is refused: the table holds " + countsText + ", but its header counts " +
                                            std::to_string(lines + 1) + " lines"},
    };
    for (const auto& [path, message] : cases) {
        RegionHistory history;
        std::string error;
        ASSERT_TRUE(history.Parse(HistoryText, error));
        EXPECT_FALSE(history.Load(path, error)) << path;
        EXPECT_NE(error.find(message), std::string::npos) << path << ": " << error;
        EXPECT_TRUE(history.Codes().empty()) << path;
    }
    RegionHistory history;
    std::string error;
    // The unchanged bytes load from the same directory, so the refusals above come from the
    // contents and not from how the copies were written.
    EXPECT_TRUE(history.Load(write("whole.tsv", real), error)) << error;
}

TEST(RegionHistory, TableLiesBesideTheRegionDirectory)
{
    // Trailing slashes are dropped before the last component is replaced: "data//regions//"
    // becomes "data//regions", then "data//region-history/counties.tsv". Slashes inside the path
    // stay as they are, a bare name gives a relative path, and a directory under the root keeps
    // its leading slash.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"身份证号地区头/", "region-history/counties.tsv"},
        {"身份证号地区头", "region-history/counties.tsv"},
        {"/usr/share/velmora/身份证号地区头/", "/usr/share/velmora/region-history/counties.tsv"},
        {"data//regions//", "data//region-history/counties.tsv"},
        {"/regions", "/region-history/counties.tsv"},
    };
    for (const auto& [dir, file] : cases)
        EXPECT_EQ(RegionHistoryFileBeside(dir), file) << dir;
}

// Current data: 北京 with 东城区 only; 河北 with 正定县 (130123, reused) only. The table also
// has 110119 延庆区 as current: region data that lacks it (an older copy) is answered from the
// table.
class RegionRulesTest : public testing::Test {
protected:
    // Googletest runs this once for each suite built on the class, including the two parameterized
    // ones, so every suite gets its own fixture directory, index and table.
    static void SetUpTestSuite()
    {
        FillProvinceTable();
        fixture = new RegionFixtureDir;
        // 110103 and 110119 are left out on purpose: the first must be found as a former code, the
        // second as a current one known from the table alone.
        fixture->writeProvince("北京", {"1101 市辖区", "110101 东城区"});
        fixture->writeProvince("河北", {"1301 石家庄市", "130123 正定县"});
        index = new RegionIndex;
        index->Load(fixture->dataDir());
        history = new RegionHistory;
        std::string error;
        ASSERT_TRUE(history->Parse(HistoryText, error)) << error;
    }
    static void TearDownTestSuite()
    {
        // Released in the reverse order of creation, the directory last.
        delete history;
        delete index;
        delete fixture;
    }
    // Static because googletest makes a new fixture object for each test, while these are to be
    // loaded once and shared.
    static RegionFixtureDir* fixture;
    static RegionIndex* index;
    static RegionHistory* history;
};
RegionFixtureDir* RegionRulesTest::fixture = nullptr;
RegionIndex* RegionRulesTest::index = nullptr;
RegionHistory* RegionRulesTest::history = nullptr;

TEST_F(RegionRulesTest, HasCountyOnlyForLinesOfTheData)
{
    EXPECT_TRUE(index->HasCounty("110101198001010011"));
    EXPECT_TRUE(index->HasCounty("130123"));
    // "1101" is a line of the data, but a prefecture line, and "110100" is no line at all; neither
    // counts as a county.
    for (const char* code : {"110103", "110100", "1101", "119999", "11010x", "810000", "", "11"})
        EXPECT_FALSE(index->HasCounty(code)) << code;
}

// The values are bits, so Both is History | Permits = 3 and a test of either bit holds for it.
enum Mode { Default = 0, History = 1, Permits = 2, Both = 3 };

// The residence permits are the first document kind.
RegionOptions::Documents PermitsIf(bool on) { return RegionOptions::Documents(on ? 1 : 0); }

// The status and the reason are kept apart because they can disagree: a permit number born on
// 20010229 still has the Document status, while verification refuses it for its date. The place is
// compared only when the number is valid, so refused cases leave it empty.
struct RulesCase {
    const char* what;
    std::string number;
    Mode mode;
    RegionStatus status;
    VerifyReason reason;
    std::string place;
};
void PrintTo(const RulesCase& c, std::ostream* out) { *out << c.what << " " << c.number << " mode " << c.mode; }

class RegionRulesCases : public RegionRulesTest, public testing::WithParamInterface<RulesCase> {};

// Each case goes through the region rules alone, the full verification and the verdict-only
// judgement, so a change that makes these paths differ fails here.
TEST_P(RegionRulesCases, VerdictAndPlace)
{
    const RulesCase& c = GetParam();
    // The history is passed as a null pointer when its bit is off, which is how the rules are told
    // to work from the region data alone.
    const RegionRules rules(*index, {c.mode & History ? history : nullptr, PermitsIf((c.mode & Permits) != 0)});
    std::string place;
    EXPECT_EQ(rules.Place(c.number, place), c.status);
    EXPECT_EQ(rules.Status(c.number), c.status);
    // The kind follows the code, not the verdict, so it is expected even for a permit number with
    // a bad date or check character. Without a kind the pointer is null and is compared as an
    // empty string.
    const DocumentKind* document = rules.DocumentOf(c.number);
    const bool isDocument = c.status == RegionStatus::Document;
    EXPECT_EQ(document ? document->printedKind : std::string(), isDocument ? "港澳台居民居住证" : "");
    VerifyResult result;
    VerifyNumber(c.number, rules.Lookup(), result);
    EXPECT_EQ(result.reason, c.reason) << VerifyReasonName(result.reason);
    if (result.valid()) {
        EXPECT_EQ(result.fields.place, c.place);
    }
    // The verdict-only path agrees.
    const RegionPresence presence(rules);
    EXPECT_EQ(JudgeNumber(c.number, presence).reason, c.reason);
}

using S = RegionStatus;
using R = VerifyReason;
// Replaces the last character by '0', or by '1' if it was '0' already. The result always differs
// from the one right character, also when that is X.
std::string WrongCheck(std::string number)
{
    number.back() = number.back() == '0' ? '1' : '0';
    return number;
}
// Without the history, an unlisted county is accepted and placed by the longest known prefix:
// 110103 falls back to 1101, while 132201 falls back to 河北 because the data has no 1322 line. With
// it, the code must be in the data or the table. The data wins over the table, as the reused
// 130123 shows. The birth does not choose the span: 132201 is placed as 南宫市, listed from 198612,
// for a birth in 1980. Permit codes need their own bit and 18 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionRulesCases,
    testing::Values(
        RulesCase{"current", NumberOf("110101"), Default, S::Current, R::None, "北京 市辖区 东城区"},
        RulesCase{"current", NumberOf("110101"), History, S::Current, R::None, "北京 市辖区 东城区"},
        RulesCase{"former", NumberOf("110103"), Default, S::Current, R::None, "北京 市辖区"},
        RulesCase{"former", NumberOf("110103"), History, S::Former, R::None, "北京市 崇文区"},
        RulesCase{"former, 15", "110103800101001", History, S::Former, R::None, "北京市 崇文区"},
        RulesCase{"renamed", NumberOf("132201"), Default, S::Current, R::None, "河北"},
        RulesCase{"renamed", NumberOf("132201"), Both, S::Former, R::None, "河北省 邢台地区 南宫市"},
        RulesCase{"reused", NumberOf("130123"), History, S::Current, R::None, "河北 石家庄市 正定县"},
        RulesCase{"current, not in the data", NumberOf("110119"), Default, S::Current, R::None, "北京 市辖区"},
        RulesCase{"current, not in the data", NumberOf("110119"), History, S::Current, R::None,
                  "北京市 市辖区 延庆区"},
        RulesCase{"never existed", NumberOf("119999"), Default, S::Current, R::None, "北京"},
        RulesCase{"never existed", NumberOf("119999"), History, S::Unknown, R::Region, ""},
        RulesCase{"never existed, 15", "119999800101001", History, S::Unknown, R::Region, ""},
        RulesCase{"city code", NumberOf("110100"), History, S::Unknown, R::Region, ""},
        RulesCase{"permit", NumberOf("810000"), Default, S::Unknown, R::Region, ""},
        RulesCase{"permit", NumberOf("810000"), History, S::Unknown, R::Region, ""},
        RulesCase{"permit", NumberOf("810000"), Permits, S::Document, R::None, "香港特别行政区"},
        RulesCase{"permit", NumberOf("820000", "20010229"), Permits, S::Document, R::Date, ""},
        RulesCase{"permit", NumberOf("820000", "20000229"), Both, S::Document, R::None, "澳门特别行政区"},
        RulesCase{"permit", NumberOf("830000", "19491001"), Permits, S::Document, R::None, "台湾地区"},
        RulesCase{"permit, wrong check", WrongCheck(NumberOf("830000")), Permits, S::Document, R::CheckChar, ""},
        RulesCase{"permit, 15", "810000800101001", Permits, S::Unknown, R::Region, ""},
        RulesCase{"permit region, other code", NumberOf("810001"), Both, S::Unknown, R::Region, ""}));

// 130123 has two rows in the table but is in the region data, and 110119 reaches the current
// revision, so neither counts as former. Without a history even 110103 has no spans to give.
TEST_F(RegionRulesTest, FormerSpansOnlyForFormerCodes)
{
    const RegionRules rules(*index, {history, PermitsIf(true)});
    EXPECT_EQ(rules.FormerSpans(NumberOf("132201")).size(), 2u);
    EXPECT_EQ(rules.FormerSpans(NumberOf("110103")).size(), 1u);
    for (const char* code : {"110101", "110119", "130123", "119999", "810000"})
        EXPECT_TRUE(rules.FormerSpans(NumberOf(code)).empty()) << code;
    EXPECT_TRUE(RegionRules(*index, {}).FormerSpans(NumberOf("110103")).empty());
}

// The reason is "valid" when the conversion succeeds, so it is compared in each case.
struct ConversionCase {
    std::string typed;
    std::string converted;   // empty when refused
    std::string reason;
};
void PrintTo(const ConversionCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

class NumberConversionCases : public RegionRulesTest, public testing::WithParamInterface<ConversionCase> {};

TEST_P(NumberConversionCases, OtherFormOrReason)
{
    const ConversionCase& c = GetParam();
    // The history is needed for 110103 to convert as a former code and for 119999 to be refused;
    // no document kind is enabled.
    const RegionRules rules(*index, {history, false});
    ConversionResult result;
    ConvertNumber(c.typed, rules.Lookup(), result);
    EXPECT_EQ(result.converted, c.converted);
    // Ties success to the output: a refused number must leave the converted text empty, and a
    // successful one must not.
    EXPECT_EQ(result.ok(), !c.converted.empty());
    EXPECT_EQ(ConversionReasonName(result), c.reason);
}

// In the first case 19 goes in before 491231, the weighted sum of the 17 digits is 151, and 151
// mod 11 = 8 gives the check character 4. The short form has no century, so births in 2000 and
// 1899 cannot be shortened. The short birth 000229 is read as 1900-02-29, which does not exist
// because 1900 was no leap year. Blanks and line ends around the input are ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, NumberConversionCases,
    testing::Values(
        ConversionCase{"110101491231002", "110101194912310024", "valid"},
        ConversionCase{" 110101194912310024\r\n", "110101491231002", "valid"},
        ConversionCase{"110103800101001", NumberOf("110103"), "valid"},   // former code, 15 -> 18
        ConversionCase{NumberOf("110103"), "110103800101001", "valid"},
        ConversionCase{NumberOf("110101", "20000229"), "", "century"},
        ConversionCase{NumberOf("110101", "18991231"), "", "century"},
        ConversionCase{"119999800101001", "", "region"},
        ConversionCase{WrongCheck(NumberOf("110101")), "", "check character"},
        ConversionCase{"110101000229001", "", "date"},
        ConversionCase{"11010149123100x", "", "digits"},
        ConversionCase{"1101014912310", "", "length"}));

TEST(NumberConversion, FormsRoundTrip)
{
    // The year 00 in the last number must become 1900, so its long form starts 65010219000101.
    for (const std::string number : {"110101491231002", "110103800101001", "650102000101999"}) {
        const std::string longForm = ToLongForm(number);
        EXPECT_EQ(longForm.substr(6, 4), "19" + number.substr(6, 2));
        // CheckCharOf is given all 18 characters here and 17 in NumberOf; the answer depends on
        // the first 17 only.
        EXPECT_EQ(longForm.back(), CheckCharOf(longForm));
        EXPECT_EQ(ToShortForm(longForm), number);
    }
}

// The committed table against the committed region data: every code of every edition
// gives a valid number under the history; a code that is not in the current data is
// placed as its last edition names it, whereas the dialog's rules never name its county.
TEST(RegionHistoryData, EveryCodeOfEveryEditionIsValidWithTheHistory)
{
    FillProvinceTable();
    const std::string root = VELMORA_SOURCE_DIR;
    RegionIndex index;
    index.Load(root + "/身份证号地区头/");
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(root + "/" + RegionHistoryFileName, error)) << error;
    const RegionRules withHistory(index, {&history, false});
    const RegionRules dialogRules(index, {});
    const std::vector<std::string> codes = history.Codes();
    // A floor against a table that loads but has lost much of its contents, which would let the
    // loop pass with little checked.
    EXPECT_GT(codes.size(), 6000u);
    std::size_t former = 0;
    VerifyResult result;
    for (const std::string& code : codes) {
        // Each number has the same 1980 birth, even for codes first listed later: verification
        // asks whether the code is known, not whether it was in use at the birth.
        const std::string number = NumberOf(code);
        VerifyNumber(number, withHistory.Lookup(), result);
        ASSERT_TRUE(result.valid()) << number;
        if (index.HasCounty(code))
            continue;
        ++former;
        const std::string lastPlace = SpanPlace(history.Spans(code).back());
        EXPECT_EQ(result.fields.place, lastPlace);
        VerifyNumber(number, dialogRules.Lookup(), result);
        // Without the history a former code is either refused or placed no further than its first
        // four digits allow.
        EXPECT_TRUE(!result.valid() || result.fields.place == index.PrefixPlace(code.substr(0, 4)))
            << number << " " << result.fields.place;
    }
    // Shows that the loop really reached the former codes and did not skip nearly everything as
    // current.
    EXPECT_GT(former, 3000u);
    for (const std::string code : {"119999", "110100", "000000", "999999"}) {
        VerifyNumber(NumberOf(code), withHistory.Lookup(), result);
        EXPECT_EQ(result.reason, VerifyReason::Region) << code;
    }
}

// Every county line of the committed region data has a span in the committed table that
// reaches the current region files, under the line's name: the table is complete without the
// region data, so that region data lacking a code still knows it.
TEST(RegionHistoryData, EveryCurrentCodeHasASpanReachingTheCurrentData)
{
    const std::string root = VELMORA_SOURCE_DIR;
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(root + "/" + RegionHistoryFileName, error)) << error;
    std::vector<RegionLine> counties;
    for (const ProvinceEntry& province : Provinces) {
        // The callback returns false for each line so that reading goes on to the end of the file.
        ASSERT_TRUE(ReadRegionLines(RegionFileIn(root + "/身份证号地区头/", province.name), [&](const RegionLine& line) {
            // Lines with shorter codes name larger units and have no spans of their own to look
            // for.
            if (line.code.size() == 6)
                counties.push_back(line);
            return false;
        })) << province.name;
    }
    EXPECT_GT(counties.size(), 2800u);
    for (const RegionLine& county : counties) {
        const std::span<const RegionSpan> spans = history.Spans(county.code);
        // Stops before back() is called on an empty span, which would be undefined.
        ASSERT_FALSE(spans.empty()) << county.code << " " << county.name << " has no span";
        EXPECT_EQ(spans.back().last, CurrentRevision) << county.code;
        // Only the county name is compared, because the two sources write the levels above it
        // differently, as with 北京 and 北京市.
        EXPECT_EQ(spans.back().name, county.name) << county.code;
    }
}

}  // namespace
