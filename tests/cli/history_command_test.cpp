// idcard verify/lookup with --history and --permits, and idcard convert, on the real data.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "RunIdcard.h"
#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/RegionHistory.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace {

// One verify run and its answer. The line is stored without its line break, and the expected exit
// status is not stored at all: the tests derive it, or the expected output, from the verdict
// inside the line.
struct ModeCase {
    std::vector<std::string> options;
    std::string number;
    std::string line;   // expected output line
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ModeCase. Without it a failing case would be shown as a dump of the object's bytes instead of
// its number.
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.number; }

// These lists must stay above the namespace-scope tables that copy them, such as
// PlausibleModeCases: within one source file such objects are initialized in the order they are
// defined, and a table placed earlier would copy lists not yet built.
const std::vector<std::string> Default;
const std::vector<std::string> History = {"--history"};
const std::vector<std::string> Permits = {"--permits"};

// Instantiated three times, as Cases, Sources and Plausible, so a change to the test body touches
// all three tables.
class VerifyModes : public testing::TestWithParam<ModeCase> {};

TEST_P(VerifyModes, Line)
{
    const ModeCase& c = GetParam();
    std::vector<std::string> args = {"verify"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.number);
    const IdcardResult result = RunIdcard(args);
    EXPECT_EQ(result.out, c.line + "\n");
    // The tabs on both sides matter: "\tinvalid\t" does not contain "\tvalid\t", while a search
    // for the bare word would take failures for successes.
    EXPECT_EQ(result.status, c.line.find("\tvalid\t") != std::string::npos ? 0 : 1);
    // An invalid number is an answer, not an error: it changes the exit status to 1 but leaves
    // standard error empty.
    EXPECT_EQ(result.err, "");
}

// Plain lines for valid numbers have five fields; --history or --permits adds two, for the state
// or document kind and for successors, which are present even when empty. Without --history an
// unlisted county code falls back to the part that is known, so 119999 is valid as 北京; with it the
// code must be in the table. In 110103800101001 the date has two year digits, 80 for 1980. For
// 830000198001010015 the weighted sum is 158, and 158 mod 11 = 4 stands for the check character 8,
// not 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyModes,
    testing::Values(
        // current
        ModeCase{Default, "11010519491231002X", "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日"},
        ModeCase{History, "11010519491231002X",
                 "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日\t\t"},
        // former: 崇文区, merged into 东城区 in 2010
        ModeCase{Default, "110103198001010013", "110103198001010013\tvalid\t北京 市辖区\t男\t1980年01月01日"},
        ModeCase{History, "110103198001010013",
                 "110103198001010013\tvalid\t北京市 崇文区\t男\t1980年01月01日\tformer 1980–2009\t110101 北京 市辖区 东城区"},
        ModeCase{History, "110103800101001", "110103800101001\tvalid\t北京市 崇文区\t男\t1980年01月01日\tformer 1980–2009\t110101 北京 市辖区 东城区"},
        // renamed, then abolished, under a prefecture that no longer exists
        ModeCase{Default, "132201198001010011", "132201198001010011\tvalid\t河北\t男\t1980年01月01日"},
        ModeCase{History, "132201198001010011",
                 "132201198001010011\tvalid\t河北省 邢台地区 南宫市\t男\t1980年01月01日\tformer 1980–1992\t130581 河北 邢台市 南宫市"},
        // reused: 栾城县 in 1986-1992, 正定县 since; in force, so answered as today
        ModeCase{History, "130123198001010012",
                 "130123198001010012\tvalid\t河北 石家庄市 正定县\t男\t1980年01月01日\t\t"},
        // never existed
        ModeCase{Default, "119999198001010018", "119999198001010018\tvalid\t北京\t男\t1980年01月01日"},
        ModeCase{History, "119999198001010018", "119999198001010018\tinvalid\t找不到相关地址信息\tregion\t"},
        ModeCase{History, "119999800101001", "119999800101001\tinvalid\t错误的身份证号\tregion\t"},
        // permits
        ModeCase{Default, "810000199001011230", "810000199001011230\tinvalid\t找不到相关地址信息\tregion\t"},
        ModeCase{Permits, "810000199001011230",
                 "810000199001011230\tvalid\t香港特别行政区\t男\t1990年01月01日\t港澳台居民居住证\t"},
        ModeCase{Permits, "820000200002291235",
                 "820000200002291235\tvalid\t澳门特别行政区\t男\t2000年02月29日\t港澳台居民居住证\t"},
        ModeCase{{"--permits", "--history"}, "830000198001010018",
                 "830000198001010018\tvalid\t台湾地区\t男\t1980年01月01日\t港澳台居民居住证\t"},
        ModeCase{Permits, "830000198001010015", "830000198001010015\tinvalid\t错误的身份证号\tcheck character\t8"},
        ModeCase{Permits, "810000900101123", "810000900101123\tinvalid\t错误的身份证号\tregion\t"},
        ModeCase{Permits, "11010519491231002X",
                 "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日\t\t"}));

// Codes from each source of the history: a city's 市辖区 and the development zones only the
// statistics lists carry, placed as they name them; a code the sources list under different
// names, placed and spanned as the curated collection has it (139001 武安市 1988-1989, which
// the civil-affairs lists kept until 1994 and the statistics lists have as 定州市 in
// 2015-2016); codes no list ever carried stay unknown.
INSTANTIATE_TEST_SUITE_P(
    Sources, VerifyModes,
    testing::Values(
        ModeCase{Default, "440301198001010018", "440301198001010018\tvalid\t广东 深圳市\t男\t1980年01月01日"},
        ModeCase{History, "440301198001010018",
                 "440301198001010018\tvalid\t广东省 深圳市 市辖区\t男\t1980年01月01日\tformer 2002–2018\t"},
        ModeCase{History, "451001198001010014",
                 "451001198001010014\tvalid\t广西壮族自治区 百色市 市辖区\t男\t1980年01月01日\tformer 2002–2018\t"},
        ModeCase{Default, "130171198001010013", "130171198001010013\tvalid\t河北 石家庄市\t男\t1980年01月01日"},
        ModeCase{History, "130171198001010013",
                 "130171198001010013\tvalid\t河北省 石家庄市 石家庄高新技术产业开发区\t男\t1980年01月01日\tformer 2018–2018\t"},
        ModeCase{History, "421171198001010013",
                 "421171198001010013\tvalid\t湖北省 黄冈市 龙感湖管理区\t男\t1980年01月01日\tformer 2018–2018\t"},
        ModeCase{History, "139001198001010017",
                 "139001198001010017\tvalid\t河北省 武安市\t男\t1980年01月01日\tformer 1988–1989\t130481 河北 邯郸市 武安市"},
        ModeCase{Default, "440399198001010013", "440399198001010013\tvalid\t广东 深圳市\t男\t1980年01月01日"},
        ModeCase{History, "440399198001010013", "440399198001010013\tinvalid\t找不到相关地址信息\tregion\t"}));

// The four numbers show the optional keys coming and going: the spans and successors belong to
// former codes, "document" to the permit, and the current code has none of them.
TEST(HistoryJson, FormerCodesWithTheirSpansAndNames)
{
    const IdcardResult result =
        RunIdcard({"verify", "--history", "--permits", "--json", "110103198001010013", "132201198001010011",
                   "11010519491231002X", "810000199001011230"});
    EXPECT_EQ(result.status, 0);
    // 132201 had two names, so it gets "names" as well. Its outer span runs from the first listing
    // of 邢台市 in 1980-12 to the last of 南宫市 in 1992-12, across the years between them in which
    // neither is listed, and its place is the later name's. 110103 had one name, so the key is
    // left out.
    EXPECT_EQ(LinesOf(result.out), (std::vector<std::string>{
        R"({"number":"110103198001010013","verdict":"valid","place":"北京市 崇文区","sex":"男","birthday":"1980年01月01日","region":"former","first":"1980-12","last":"2009-12","successors":[{"code":"110101","place":"北京 市辖区 东城区"}]})",
        R"({"number":"132201198001010011","verdict":"valid","place":"河北省 邢台地区 南宫市","sex":"男","birthday":"1980年01月01日","region":"former","first":"1980-12","last":"1992-12","successors":[{"code":"130581","place":"河北 邢台市 南宫市"}],"names":[{"name":"邢台市","place":"河北省 邢台地区 邢台市","first":"1980-12","last":"1982-12"},{"name":"南宫市","place":"河北省 邢台地区 南宫市","first":"1986-12","last":"1992-12"}]})",
        R"({"number":"11010519491231002X","verdict":"valid","place":"北京 市辖区 朝阳区","sex":"女","birthday":"1949年12月31日","region":"current"})",
        R"({"number":"810000199001011230","verdict":"valid","place":"香港特别行政区","sex":"男","birthday":"1990年01月01日","region":"permit","document":"港澳台居民居住证"})",
    }));
}

// No successor is known for 440301, so "successors" is left out rather than given as an empty
// list. JSON keeps the months, 2002-12 to 2018-10, where the text form shows only 2002–2018.
TEST(HistoryJson, CityDistrictsWithTheirSpan)
{
    const IdcardResult result = RunIdcard({"verify", "--history", "--json", "440301198001010018"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              R"({"number":"440301198001010018","verdict":"valid","place":"广东省 深圳市 市辖区","sex":"男","birthday":"1980年01月01日","region":"former","first":"2002-12","last":"2018-10"})"
              "\n");
}

// 119999 shows both behaviours: with --history a code must have been listed, so it is not found
// and the status is 1; without it the lookup settles for the province, 北京.
TEST(HistoryLookup, FormerFoundNeverListedNotFound)
{
    const IdcardResult result = RunIdcard({"lookup", "--history", "110103", "119999", "110105"});
    EXPECT_EQ(result.out, "110103\t北京市 崇文区\tformer 1980–2009\t110101 北京 市辖区 东城区\n119999\tnot found\n"
                          "110105\t北京 市辖区 朝阳区\t\t\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(RunIdcard({"lookup", "119999"}).out, "119999\t北京\n");
}

// 810100 begins like 810000 and is still not found: a permit's code has to match in full, with no
// fallback to its first digits as ordinary codes have.
TEST(DocumentLookup, CodesOfAnAcceptedKindFoundWithTheKind)
{
    const IdcardResult result = RunIdcard({"lookup", "--permits", "810000", "820000", "830000", "810100", "110105"});
    EXPECT_EQ(result.out, "810000\t香港特别行政区\t港澳台居民居住证\t\n820000\t澳门特别行政区\t港澳台居民居住证\t\n"
                          "830000\t台湾地区\t港澳台居民居住证\t\n810100\tnot found\n110105\t北京 市辖区 朝阳区\t\t\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(RunIdcard({"lookup", "810000"}).out, "810000\tnot found\n");
    EXPECT_EQ(RunIdcard({"lookup", "--permits", "--json", "810000"}).out,
              R"({"code":"810000","place":"香港特别行政区","region":"permit","document":"港澳台居民居住证"})" "\n");
}

// 440399 lies under a known city, as the plain verify case placing it in 深圳市 shows, yet --history
// does not let the city stand in for the missing county.
TEST(HistoryLookup, CodesOfTheStatisticsListsFound)
{
    const IdcardResult result = RunIdcard({"lookup", "--history", "440301", "130171", "440399"});
    EXPECT_EQ(result.out, "440301\t广东省 深圳市 市辖区\tformer 2002–2018\t\n"
                          "130171\t河北省 石家庄市 石家庄高新技术产业开发区\tformer 2018–2018\t\n"
                          "440399\tnot found\n");
    EXPECT_EQ(result.status, 1);
}

// Every code of every edition, through standard input: valid with --history, and a former
// code is placed as its last edition named it.
TEST(HistoryBulk, EveryCodeOfEveryEditionIsValid)
{
    // The test reads the table itself, so the expected codes and places come from the same data
    // idcard uses and need no upkeep when the table changes. A failed load must end the test here,
    // since the loops below depend on its codes.
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(std::string(VELMORA_SOURCE_DIR) + "/" + RegionHistoryFileName, error)) << error;
    std::string input;
    for (const std::string& code : history.Codes()) {
        // Six digits of code, eight of birth date and the sequence 001 make 17 characters;
        // CheckCharOf supplies the 18th, so only the region can make a number fail.
        std::string number = code + "19800101001";
        input += number + CheckCharOf(number) + "\n";
    }
    // Empty output alone could also come from a run that broke off, so the status 0 is checked
    // with it.
    const IdcardResult invalid = RunIdcard({"verify", "--history", "--invalid-only"}, input);
    EXPECT_EQ(invalid.out, "");
    EXPECT_EQ(invalid.status, 0);
    // A second run without --invalid-only is needed, because the first prints nothing for valid
    // numbers and their places could not be compared.
    const IdcardResult all = RunIdcard({"verify", "--history"}, input);
    std::size_t former = 0;
    for (const std::string& line : LinesOf(all.out)) {
        // Codes still in force have no such field and are skipped; their place may come from the
        // region data, which words it differently from the table.
        if (line.find("\tformer ") == std::string::npos)
            continue;
        ++former;
        const std::string code = line.substr(0, 6);
        // The last span holds the code's latest name. The tabs around the place make the whole
        // field count, so a longer place that merely contains it does not pass.
        const std::string place = SpanPlace(history.Spans(code).back());
        EXPECT_NE(line.find("\tvalid\t" + place + "\t"), std::string::npos) << line;
    }
    // A floor, not an exact count: it keeps the test from passing on nothing if the "former" mark
    // were to vanish from the output and the loop skipped each line.
    EXPECT_GT(former, 3000u);
}

// The fixture has region data but no history table, and idcard runs inside it without --data. The
// error must name the file that is missing.
TEST(HistoryData, MissingTableIsAUsageError)
{
    RegionFixtureDir fixture;
    fixture.writeProvince("北京", {"1101 市辖区", "110105 朝阳区"});
    IdcardRun run;
    run.args = {"verify", "--history", "11010519491231002X"};
    run.workingDir = fixture.root();
    const IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("region-history/counties.tsv"), std::string::npos) << result.err;
    // Without --history the table is not needed.
    run.args = {"verify", "11010519491231002X"};
    // The same run object keeps the working directory, so only the option differs. Success here
    // shows that the failure above came from the missing table and not from the fixture's region
    // data.
    EXPECT_EQ(RunIdcard(run).status, 0);
}

// A table that is no whole table (a FIFO nobody writes to, a cut copy, a huge sparse file) is
// refused at once by every command that reads it, with its path escaped in the message.
TEST(HistoryData, TableThatIsNoWholeTableIsAUsageError)
{
    // The fixture carries region data beside the table, so that the table is the only thing left
    // to refuse.
    RegionFixtureDir fixture;
    // The directory name holds a raw escape character. The hex escape ends at the bracket, which
    // is no hex digit.
    const std::filesystem::path data = fixture.root() / "data\x1b[31m";
    std::filesystem::create_directories(data / "身份证号地区头");
    std::ofstream(data / "身份证号地区头" / "北京.kov") << "1101 \xca\xd0\xcf\xbd\xc7\xf8\n";
    std::filesystem::create_directory(data / "region-history");
    const std::filesystem::path table = data / RegionHistoryFileName;
    // The path as the message has to show it: the raw escape character turned into the four
    // characters \x1b, the rest unchanged.
    const std::string shown = (fixture.root() / "data\\x1b[31m").string() + "/" + RegionHistoryFileName;
    std::string real;
    {
        // The copy is read in binary so that the cut version below differs from the real table in
        // length alone; the block closes the stream before the tables are made.
        std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/" + RegionHistoryFileName, std::ios::binary);
        real.assign(std::istreambuf_iterator<char>(in), {});
    }
    // Each entry pairs a function that puts a bad table in place with the start of the message it
    // must cause. The cut copy ends at the first line break after the middle, so its last line is
    // whole and a check of single lines would not notice the loss. An ASSERT in a lambda leaves
    // only that lambda, not the test. The sparse file has 1024 * 1024 * 1024 = 1073741824 bytes,
    // against a limit of 2097152.
    const std::vector<std::pair<std::function<void()>, std::string>> tables = {
        {[&] { ASSERT_EQ(::mkfifo(table.c_str(), 0600), 0); }, "cannot be read (not a regular file)"},
        {[&] { std::ofstream(table, std::ios::binary) << real.substr(0, real.find('\n', real.size() / 2) + 1); },
         "is refused: the table holds"},
        {[&] {
             std::ofstream(table).close();
             std::filesystem::resize_file(table, 1024 * 1024 * 1024);   // sparse: nothing written
         },
         "is larger than the limit of 2097152 bytes (1073741824 bytes)"},
    };
    for (const auto& [make, message] : tables) {
        // The old table must go first: opening a leftover FIFO for writing would block until
        // somebody reads from it. In the first round there is nothing to remove, which is no
        // error.
        std::filesystem::remove(table);
        make();
        for (const std::vector<std::string>& args : {std::vector<std::string>{"verify", "11010519491231002X"},
                                                     {"lookup", "110105"}, {"convert", "110105491231002"}}) {
            IdcardRun run;
            run.args = {args[0], "--history", "--data", data.string(), args[1]};
            const IdcardResult result = RunIdcard(run);
            EXPECT_EQ(result.status, 2) << args[0] << " " << message;
            EXPECT_EQ(result.out, "");
            // Only the beginning is pinned here, with the command and the escaped path; the rest
            // is taken from the actual message, as its wording is checked in the next expectation.
            EXPECT_EQ(result.err, "idcard: " + args[0] + ": the region history '" + shown + "' " +
                                      result.err.substr(result.err.find("' ") + 2))
                << result.err;
            // The leading quote and space tie the reason to the end of the path, so it cannot
            // match elsewhere in the message.
            EXPECT_NE(result.err.find("' " + message), std::string::npos) << result.err;
            EXPECT_EQ(result.err.find('\x1b'), std::string::npos);
        }
    }
}

// A code in force that a copy of the region data lacks (an older or trimmed copy) is still
// known from the table, and answered as current with the table's place.
TEST(HistoryData, ACodeTheRegionDataLacksIsKnownFromTheTable)
{
    // The fixture knows 130502 but not 130505, and both are in force. The places tell the sources
    // apart: 河北省 is the table's wording, 河北 that of the region data, which wins when it has the
    // code. The empty sixth field shows that neither is taken for a former code.
    RegionFixtureDir fixture;
    fixture.writeProvince("河北", {"1305 邢台市", "130502 襄都区"});
    std::filesystem::create_directory(fixture.root() / "region-history");
    std::filesystem::copy_file(std::string(VELMORA_SOURCE_DIR) + "/" + RegionHistoryFileName,
                               fixture.root() / RegionHistoryFileName);
    IdcardRun run;
    run.args = {"verify", "--history", "130505199001011238", "130502199001011239"};
    run.workingDir = fixture.root();
    const IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.out,
              "130505199001011238\tvalid\t河北省 邢台市 任泽区\t男\t1990年01月01日\t\t\n"
              "130502199001011239\tvalid\t河北 邢台市 襄都区\t男\t1990年01月01日\t\t\n");
    EXPECT_EQ(result.status, 0);
}

// The table is found beside the region folder, whichever way --data names it.
TEST(HistoryData, FoundBesideTheRegionFolderFromAnyDirectory)
{
    // The working directory is a fixture to which nothing is written here, so the table can only
    // be found through --data and not by luck from the current directory.
    RegionFixtureDir elsewhere;
    const std::string root = VELMORA_SOURCE_DIR;
    // The trailing slash is a case of its own: std::filesystem takes the parent of "a/b/" to be
    // "a/b", so a plain step up from it would stay inside the region folder.
    for (const std::string& data : {root, root + "/身份证号地区头", root + "/身份证号地区头/"}) {
        IdcardRun run;
        run.args = {"verify", "--history", "--data", data, "110103198001010013"};
        run.workingDir = elsewhere.root();
        const IdcardResult result = RunIdcard(run);
        EXPECT_EQ(result.out, "110103198001010013\tvalid\t北京市 崇文区\t男\t1980年01月01日\tformer 1980–2009\t"
                              "110101 北京 市辖区 东城区\n")
            << data;
        EXPECT_EQ(result.status, 0);
    }
}

// The codes the official lists left out, and the successors of a former code, as idcard
// answers them; every county code of the curated collection is in the table (the tools'
// test compares the table with what the converter makes of the sources).
TEST(HistoryCurated, FormerlyMissingCodesAndSuccessors)
{
    // 441282 is in the lists of a single year, so its span begins and ends in 1993. 450106 was
    // divided between two districts, which the text form joins with "; " in one field.
    const IdcardResult result = RunIdcard({"verify", "--history", "441282198101011230", "450106198001010010"});
    EXPECT_EQ(LinesOf(result.out), (std::vector<std::string>{
        "441282198101011230\tvalid\t广东省 肇庆市 罗定市\t男\t1981年01月01日\tformer 1993–1993\t445381 广东 云浮市 罗定市",
        "450106198001010010\tvalid\t广西壮族自治区 南宁市 永新区\t男\t1980年01月01日\tformer 1983–2003\t"
        "450105 广西 南宁市 江南区; 450107 广西 南宁市 西乡塘区",
    }));
    EXPECT_EQ(result.status, 0);
    // The same two successors in JSON are separate objects in a list, in the same order as in the
    // text.
    const IdcardResult lookup = RunIdcard({"lookup", "--history", "--json", "450106"});
    EXPECT_EQ(lookup.out,
              R"({"code":"450106","place":"广西壮族自治区 南宁市 永新区","region":"former","first":"1983-12","last":"2003-12",)"
              R"("successors":[{"code":"450105","place":"广西 南宁市 江南区"},{"code":"450107","place":"广西 南宁市 西乡塘区"}]})"
              "\n");
}

// The lines of VerifyModes, and --invalid-only judging alike.
class PlausibleCases : public testing::TestWithParam<ModeCase> {};

// Runs the table that VerifyModes also runs, so that the filter is held to the same verdicts: a
// valid number prints nothing at all, a failing one exactly the line it has without
// --invalid-only.
TEST_P(PlausibleCases, LineAndFailuresOnly)
{
    const ModeCase& c = GetParam();
    std::vector<std::string> args = {"verify", "--invalid-only"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.number);
    const bool valid = c.line.find("\tvalid\t") != std::string::npos;
    EXPECT_EQ(RunIdcard(args).out, valid ? "" : c.line + "\n");
}

// The day is fixed so that the cases about future births do not change their answer as the
// calendar moves on.
const std::vector<std::string> Plausible = {"--history", "--plausible", "--on", "2027-01-02"};

// 110103 was last listed in December 2009 and merged into 东城区 in 2010.
const std::vector<ModeCase> PlausibleModeCases = {
    ModeCase{Plausible, "110103200912310017",
             "110103200912310017\tvalid\t北京市 崇文区\t男\t2009年12月31日\tformer 1980–2009\t110101 北京 市辖区 东城区"},
    ModeCase{Plausible, "110103201012310016",
             "110103201012310016\tvalid\t北京市 崇文区\t男\t2010年12月31日\tformer 1980–2009\t110101 北京 市辖区 东城区"},
    ModeCase{Plausible, "110103201101010015",
             "110103201101010015\tinvalid\t地区码110103最后见于2009年的区划，至迟2010年停用，早于出生年份2011\tregion\t"},
    // without --plausible the same number stays valid
    ModeCase{History, "110103201101010015",
             "110103201101010015\tvalid\t北京市 崇文区\t男\t2011年01月01日\tformer 1980–2009\t110101 北京 市辖区 东城区"},
    ModeCase{{"--plausible", "--on", "2027-01-02"}, "110105202701030025",
             "110105202701030025\tinvalid\t出生日期2027年01月03日晚于2027年01月02日\tdate\t"},
    ModeCase{{"--plausible", "--on", "2027-01-03"}, "110105202701030025",
             "110105202701030025\tvalid\t北京 市辖区 朝阳区\t女\t2027年01月03日"},
    ModeCase{Default, "110105202701030025", "110105202701030025\tvalid\t北京 市辖区 朝阳区\t女\t2027年01月03日"}};
// The cases sit on the edges. A code last listed in 2009 is accepted for a birth on 2010-12-31 and
// refused for 2011-01-01, so years are compared, with one year of grace. A birth on 2027-01-03 is
// refused when the day is 2027-01-02 and accepted when it is 2027-01-03: being born on the day
// itself is plausible.
INSTANTIATE_TEST_SUITE_P(Plausible, VerifyModes, testing::ValuesIn(PlausibleModeCases));
INSTANTIATE_TEST_SUITE_P(Plausible, PlausibleCases, testing::ValuesIn(PlausibleModeCases));

// A day that nothing would use is a usage error, status 2, rather than being ignored, even though
// the number itself is valid.
TEST(Plausible, OnNeedsAgeOrPlausible)
{
    const IdcardResult result = RunIdcard({"verify", "--on", "2027-01-02", "11010519491231002X"});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("--on gives the day of --age or --plausible"), std::string::npos) << result.err;
}

// One convert run; as with ModeCase, the line has no line break and the exit status is worked out
// from it.
struct ConvertCase {
    std::vector<std::string> options;
    std::string number;
    std::string line;
};
void PrintTo(const ConvertCase& c, std::ostream* out) { *out << c.number; }

class ConvertCases : public testing::TestWithParam<ConvertCase> {};

TEST_P(ConvertCases, Line)
{
    const ConvertCase& c = GetParam();
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.number);
    const IdcardResult result = RunIdcard(args);
    EXPECT_EQ(result.out, c.line + "\n");
    // Text and JSON mark success differently, so both forms are tried. The JSON search includes
    // the key "verdict", because "converted" is also the key of the resulting number.
    const bool converted = c.line.find("\tconverted\t") != std::string::npos ||
                           c.line.find("\"verdict\":\"converted\"") != std::string::npos;
    EXPECT_EQ(result.status, converted ? 0 : 1);
}

// 110105491231002 gains 19 after its sixth digit, giving 11010519491231002; the weighted sum is
// 167, and 167 mod 11 = 2 stands for X. Going back drops the 19 and the X, which is why births of
// the 2000s are refused: 20 could not be restored. A wrong check character is reported before the
// century, as 110101200002291234 shows. 000229 in a short number means 1900-02-29, a day that did
// not exist, since 1900 was no leap year.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConvertCases,
    testing::Values(
        ConvertCase{Default, "110105491231002", "110105491231002\tconverted\t11010519491231002X"},
        ConvertCase{Default, " 11010519491231002X ", "11010519491231002X\tconverted\t110105491231002"},
        ConvertCase{Default, "110101200002291234", "110101200002291234\tinvalid\t错误的身份证号\tcheck character\tX"},
        ConvertCase{Default, "11010120000229123X", "11010120000229123X\trefused\t只有1900年代出生者的号码有15位形式\tcentury\t"},
        ConvertCase{Default, "110105000229002", "110105000229002\tinvalid\t错误的身份证号\tdate\t"},
        ConvertCase{Default, "50010149123100", "50010149123100\tinvalid\t位数不对哦!\tlength\t"},
        ConvertCase{History, "110103800101001", "110103800101001\tconverted\t110103198001010013"},
        ConvertCase{History, "119999800101001", "119999800101001\tinvalid\t错误的身份证号\tregion\t"},
        ConvertCase{{"--json"}, "110105491231002",
                    R"({"number":"110105491231002","verdict":"converted","converted":"11010519491231002X"})"},
        ConvertCase{{"--json"}, "11010120000229123X",
                    R"({"number":"11010120000229123X","verdict":"refused","message":"只有1900年代出生者的号码有15位形式","reason":"century"})"},
        // a residence permit has no 15-character form; without --permits it is no number at all
        ConvertCase{Permits, "810000199001011230",
                    "810000199001011230\trefused\t港澳台居民居住证号码只有18位形式\tdocument\t"},
        ConvertCase{{"--permits", "--history", "--json"}, "830000198001010018",
                    R"({"number":"830000198001010018","verdict":"refused","message":"港澳台居民居住证号码只有18位形式","reason":"document"})"},
        ConvertCase{Default, "810000199001011230", "810000199001011230\tinvalid\t找不到相关地址信息\tregion\t"},
        ConvertCase{Permits, "810000900101123", "810000900101123\tinvalid\t错误的身份证号\tregion\t"},
        ConvertCase{Permits, "110105491231002", "110105491231002\tconverted\t11010519491231002X"}));

TEST(Convert, LinesOfStandardInputBothWays)
{
    // The three lines end in CR LF, in LF and in nothing, so the break must be stripped in both
    // forms and the unfinished last line still answered.
    const IdcardResult result = RunIdcard({"convert"}, "110105491231002\r\n11010519491231002X\nabc");
    EXPECT_EQ(result.out,
              "110105491231002\tconverted\t11010519491231002X\n"
              "11010519491231002X\tconverted\t110105491231002\n"
              "abc\tinvalid\t位数不对哦!\tlength\t\n");
    EXPECT_EQ(result.status, 1);
    // Without the failing line the same command ends with 0, so the 1 above is due to "abc".
    EXPECT_EQ(RunIdcard({"convert"}, "110105491231002\n").status, 0);
}

// A line too long to be a number, whether it fits in a block of the reader or not, is shown by
// its first bytes as verify shows it, and the lines after it are read on.
TEST(Convert, OverlongLinesOfStandardInputAsVerifyShowsThem)
{
    // The two leading spaces count among the 32 bytes that are kept and are trimmed afterwards,
    // which is why the first answer shows 32 - 2 = 30 ones and the second 32 twos.
    const std::string input = "  " + std::string(70000, '1') + "\n" + std::string(600000, '2') + "\n110105491231002\n";
    const IdcardResult result = RunIdcard({"convert"}, input);
    const std::string tooLong = "\tinvalid\t位数不对哦!\tlength\t\n";
    EXPECT_EQ(result.out, std::string(30, '1') + "..." + tooLong + std::string(32, '2') + "..." + tooLong +
                              "110105491231002\tconverted\t11010519491231002X\n");
    EXPECT_EQ(result.status, 1);
    const std::string verified = RunIdcard({"verify"}, input).out;
    // The commands answer the last, valid number differently, so only what stands before it is
    // compared. The cut is sure to fall there, as a run of equal digits cannot contain that
    // number.
    const auto overlongPart = [](const std::string& out) { return out.substr(0, out.find("110105491231002")); };
    EXPECT_EQ(overlongPart(verified), overlongPart(result.out));
}

// The note on an overlong line counts its bytes without the line break, CR LF or LF, whether
// the line fits in a block of the reader or not, for convert as for verify.
TEST(Convert, OverlongLineNoteAsVerifyGivesIt)
{
    // The last line ends in a CR with no LF after it, at the end of the input; that CR is not
    // counted either, so the size stays 600000.
    const std::string input = std::string(70000, '1') + "\r\n" + std::string(600000, '2') + "\r\n" +
                              std::string(70000, '3') + "\n" + std::string(600000, '4') + "\r";
    for (const std::string command : {"convert", "verify"}) {
        const IdcardResult result = RunIdcard({command}, input);
        std::string expected;
        // Lines are counted from 1. The sizes lie on both sides of the reader's block but all
        // above the limit of 65536, so each line gets one note, in the order of the input.
        for (const auto& [line, size] : {std::pair{1, 70000}, {2, 600000}, {3, 70000}, {4, 600000}})
            expected += "idcard: " + command + ": line " + std::to_string(line) + " has " + std::to_string(size) +
                        " bytes, more than 65536: reported as of the wrong length\n";
        // The notes go to standard error, apart from the answers, so a program reading the output
        // never meets them.
        EXPECT_EQ(result.err, expected) << command;
        EXPECT_EQ(result.status, 1) << command;
    }
}

// An overlong argument is answered and noted as an overlong line is, by convert and verify alike.
TEST(Convert, OverlongArgumentAsVerifyGivesIt)
{
    const std::string overlong(70000, '1');
    const std::string tooLong = std::string(32, '1') + "...\tinvalid\t位数不对哦!\tlength\t\n";
    for (const std::string command : {"convert", "verify"}) {
        // The overlong number is argument 2 because the count starts after the command name, at
        // 12345. That one is of the wrong length too, but short, so it is answered without a note.
        const IdcardResult result = RunIdcard({command, "12345", overlong});
        EXPECT_EQ(result.out, "12345\tinvalid\t位数不对哦!\tlength\t\n" + tooLong) << command;
        EXPECT_EQ(result.err, "idcard: " + command +
                                  ": argument 2 has 70000 bytes, more than 65536: reported as of the wrong length\n")
            << command;
        EXPECT_EQ(result.status, 1) << command;
    }
}

// Standard input that cannot be read (a directory, or no standard input at all) is an I/O
// error: one message and exit status 2, whatever was converted before.
TEST(Convert, UnreadableStandardInputIsAnError)
{
    // A directory can be opened for reading, but reading from it fails, which makes the error
    // reproducible without special files.
    const RegionFixtureDir fixture;
    for (const bool closed : {false, true}) {
        IdcardRun run;
        run.args = {"convert"};
        run.inputPath = fixture.root();
        // The directory is set in both rounds, but the closed input takes precedence: the second
        // round expects the message for a bad descriptor, not the one for a directory.
        run.inputClosed = closed;
        const IdcardResult result = RunIdcard(run);
        EXPECT_EQ(result.status, 2) << closed;
        EXPECT_EQ(result.out, "") << closed;
        // The reason is the system's own text for the error, and the message takes one line. Empty
        // output matters as well: a failed read must not pass for an empty input, which would look
        // like success.
        EXPECT_EQ(result.err, std::string("idcard: convert: cannot read standard input: ") +
                                  (closed ? "Bad file descriptor" : "Is a directory") + "\n");
    }
}

// Only key words are searched for, so the help may be reworded freely as long as the options, the
// verdict "refused" and the reason "document" stay mentioned.
TEST(Convert, HelpNamesTheCommandAndOptions)
{
    EXPECT_NE(RunIdcard({"--help"}).out.find("convert [NUMBER...]"), std::string::npos);
    EXPECT_NE(RunIdcard({"convert", "--help"}).out.find("refused"), std::string::npos);
    const std::string verifyHelp = RunIdcard({"verify", "--help"}).out;
    EXPECT_NE(verifyHelp.find("--history"), std::string::npos);
    EXPECT_NE(verifyHelp.find("--permits"), std::string::npos);
    const std::string convertHelp = RunIdcard({"convert", "--help"}).out;
    EXPECT_NE(convertHelp.find("--permits"), std::string::npos);
    EXPECT_NE(convertHelp.find("document"), std::string::npos);
    EXPECT_NE(RunIdcard({"lookup", "--help"}).out.find("--permits"), std::string::npos);
}

}  // namespace
