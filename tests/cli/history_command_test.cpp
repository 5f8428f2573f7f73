// idcard verify/lookup with --history and --permits, and idcard convert, on the real data.
#include <gtest/gtest.h>

#include <fstream>

#include "RunIdcard.h"
#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/RegionHistory.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace {

struct ModeCase {
    std::vector<std::string> options;
    std::string number;
    std::string line;   // expected output line
};
void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.number; }

const std::vector<std::string> Default;
const std::vector<std::string> History = {"--history"};
const std::vector<std::string> Permits = {"--permits"};

class VerifyModes : public testing::TestWithParam<ModeCase> {};

TEST_P(VerifyModes, Line)
{
    const ModeCase& c = GetParam();
    std::vector<std::string> args = {"verify"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back(c.number);
    const IdcardResult result = RunIdcard(args);
    EXPECT_EQ(result.out, c.line + "\n");
    EXPECT_EQ(result.status, c.line.find("\tvalid\t") != std::string::npos ? 0 : 1);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyModes,
    testing::Values(
        // current
        ModeCase{Default, "11010519491231002X", "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日"},
        ModeCase{History, "11010519491231002X",
                 "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日\t"},
        // former: 崇文区, merged into 东城区 in 2010
        ModeCase{Default, "110103198001010013", "110103198001010013\tvalid\t北京 市辖区\t男\t1980年01月01日"},
        ModeCase{History, "110103198001010013",
                 "110103198001010013\tvalid\t北京市 崇文区\t男\t1980年01月01日\tformer 1980–2009"},
        ModeCase{History, "110103800101001", "110103800101001\tvalid\t北京市 崇文区\t男\t1980年01月01日\tformer 1980–2009"},
        // renamed, then abolished, under a prefecture that no longer exists
        ModeCase{Default, "132201198001010011", "132201198001010011\tvalid\t河北\t男\t1980年01月01日"},
        ModeCase{History, "132201198001010011",
                 "132201198001010011\tvalid\t河北省 邢台地区 南宫市\t男\t1980年01月01日\tformer 1980–1992"},
        // reused: 栾城县 in 1986-1992, 正定县 since; in force, so answered as today
        ModeCase{History, "130123198001010012",
                 "130123198001010012\tvalid\t河北 石家庄市 正定县\t男\t1980年01月01日\t"},
        // never existed
        ModeCase{Default, "119999198001010018", "119999198001010018\tvalid\t北京\t男\t1980年01月01日"},
        ModeCase{History, "119999198001010018", "119999198001010018\tinvalid\t找不到相关地址信息\tregion\t"},
        ModeCase{History, "119999800101001", "119999800101001\tinvalid\t错误的身份证号\tregion\t"},
        // permits
        ModeCase{Default, "810000199001011230", "810000199001011230\tinvalid\t找不到相关地址信息\tregion\t"},
        ModeCase{Permits, "810000199001011230",
                 "810000199001011230\tvalid\t香港特别行政区\t男\t1990年01月01日\t港澳台居民居住证"},
        ModeCase{Permits, "820000200002291235",
                 "820000200002291235\tvalid\t澳门特别行政区\t男\t2000年02月29日\t港澳台居民居住证"},
        ModeCase{{"--permits", "--history"}, "830000198001010018",
                 "830000198001010018\tvalid\t台湾地区\t男\t1980年01月01日\t港澳台居民居住证"},
        ModeCase{Permits, "830000198001010015", "830000198001010015\tinvalid\t错误的身份证号\tcheck character\t8"},
        ModeCase{Permits, "810000900101123", "810000900101123\tinvalid\t错误的身份证号\tregion\t"},
        ModeCase{Permits, "11010519491231002X",
                 "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日\t"}));

TEST(HistoryJson, FormerCodesWithTheirSpansAndNames)
{
    const IdcardResult result =
        RunIdcard({"verify", "--history", "--permits", "--json", "110103198001010013", "132201198001010011",
                   "11010519491231002X", "810000199001011230"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(LinesOf(result.out), (std::vector<std::string>{
        R"({"number":"110103198001010013","verdict":"valid","place":"北京市 崇文区","sex":"男","birthday":"1980年01月01日","region":"former","first":"1980-12","last":"2009-12"})",
        R"({"number":"132201198001010011","verdict":"valid","place":"河北省 邢台地区 南宫市","sex":"男","birthday":"1980年01月01日","region":"former","first":"1980-12","last":"1992-12","names":[{"name":"邢台市","place":"河北省 邢台地区 邢台市","first":"1980-12","last":"1982-12"},{"name":"南宫市","place":"河北省 邢台地区 南宫市","first":"1986-12","last":"1992-12"}]})",
        R"({"number":"11010519491231002X","verdict":"valid","place":"北京 市辖区 朝阳区","sex":"女","birthday":"1949年12月31日","region":"current"})",
        R"({"number":"810000199001011230","verdict":"valid","place":"香港特别行政区","sex":"男","birthday":"1990年01月01日","region":"permit","document":"港澳台居民居住证"})",
    }));
}

TEST(HistoryLookup, FormerFoundNeverListedNotFound)
{
    const IdcardResult result = RunIdcard({"lookup", "--history", "110103", "119999", "110105"});
    EXPECT_EQ(result.out, "110103\t北京市 崇文区\tformer 1980–2009\n119999\tnot found\n110105\t北京 市辖区 朝阳区\t\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(RunIdcard({"lookup", "119999"}).out, "119999\t北京\n");
}

// Every code of every edition, through standard input: valid with --history, and a former
// code is placed as its last edition named it.
TEST(HistoryBulk, EveryCodeOfEveryEditionIsValid)
{
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(std::string(VELMORA_SOURCE_DIR) + "/" + RegionHistoryFileName, error)) << error;
    std::string input;
    for (const std::string& code : history.Codes()) {
        std::string number = code + "19800101001";
        input += number + CheckCharOf(number) + "\n";
    }
    const IdcardResult invalid = RunIdcard({"verify", "--history", "--invalid-only"}, input);
    EXPECT_EQ(invalid.out, "");
    EXPECT_EQ(invalid.status, 0);
    const IdcardResult all = RunIdcard({"verify", "--history"}, input);
    std::size_t former = 0;
    for (const std::string& line : LinesOf(all.out)) {
        if (line.find("\tformer ") == std::string::npos)
            continue;
        ++former;
        const std::string code = line.substr(0, 6);
        const std::string place = SpanPlace(history.Spans(code).back());
        EXPECT_NE(line.find("\tvalid\t" + place + "\t"), std::string::npos) << line;
    }
    EXPECT_GT(former, 3000u);
}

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
    EXPECT_EQ(RunIdcard(run).status, 0);
}

// The table is found beside the region folder, whichever way --data names it.
TEST(HistoryData, FoundBesideTheRegionFolderFromAnyDirectory)
{
    RegionFixtureDir elsewhere;
    const std::string root = VELMORA_SOURCE_DIR;
    for (const std::string& data : {root, root + "/身份证号地区头", root + "/身份证号地区头/"}) {
        IdcardRun run;
        run.args = {"verify", "--history", "--data", data, "110103198001010013"};
        run.workingDir = elsewhere.root();
        const IdcardResult result = RunIdcard(run);
        EXPECT_EQ(result.out, "110103198001010013\tvalid\t北京市 崇文区\t男\t1980年01月01日\tformer 1980–2009\n") << data;
        EXPECT_EQ(result.status, 0);
    }
}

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
    const bool converted = c.line.find("\tconverted\t") != std::string::npos ||
                           c.line.find("\"verdict\":\"converted\"") != std::string::npos;
    EXPECT_EQ(result.status, converted ? 0 : 1);
}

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
                    R"({"number":"11010120000229123X","verdict":"refused","message":"只有1900年代出生者的号码有15位形式","reason":"century"})"}));

TEST(Convert, LinesOfStandardInputBothWays)
{
    const IdcardResult result = RunIdcard({"convert"}, "110105491231002\r\n11010519491231002X\nabc");
    EXPECT_EQ(result.out,
              "110105491231002\tconverted\t11010519491231002X\n"
              "11010519491231002X\tconverted\t110105491231002\n"
              "abc\tinvalid\t位数不对哦!\tlength\t\n");
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(RunIdcard({"convert"}, "110105491231002\n").status, 0);
}

TEST(Convert, HelpNamesTheCommandAndOptions)
{
    EXPECT_NE(RunIdcard({"--help"}).out.find("convert [NUMBER...]"), std::string::npos);
    EXPECT_NE(RunIdcard({"convert", "--help"}).out.find("refused"), std::string::npos);
    const std::string verifyHelp = RunIdcard({"verify", "--help"}).out;
    EXPECT_NE(verifyHelp.find("--history"), std::string::npos);
    EXPECT_NE(verifyHelp.find("--permits"), std::string::npos);
    EXPECT_EQ(RunIdcard({"convert", "--permits"}).status, 2);
}

}  // namespace
