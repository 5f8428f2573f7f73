// idcard on hostile region data and faulty output: what it says, and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "BeijingFixtureTest.h"
#include "RunIdcard.h"
#include "velmora/region/RegionFile.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace fs = std::filesystem;

namespace {

// Adds nothing to its base: the tests use the inherited fixture, whose province files they may
// replace first, and RunInFixture, which hands back status, out and err.
class IdcardRobustness : public BeijingFixtureTest {};

TEST_F(IdcardRobustness, NamesEveryUnreadableProvinceFileOnceAndAnswersTheRest)
{
    const std::string dir = fixture.dataDir();
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so a
    // plain open would hang instead of failing.
    ASSERT_EQ(::mkfifo(RegionFileIn(dir, "天津").c_str(), 0600), 0);
    // A directory under the name of a province file: the path exists, but there is no file content
    // to read from it.
    fs::create_directories(fs::path(RegionFileIn(dir, "河北")));
    // The relative target is resolved beside the link, where this test creates nothing of that
    // name, so the link dangles.
    fs::create_symlink("nowhere.kov", fs::path(RegionFileIn(dir, "山西")));
    const std::vector<std::string> unreadable = {"天津", "河北", "山西"};

    // Each command also asks for something in 北京, so a good answer must still appear. The repeated
    // 120101 number and the two 天津 codes would show a message printed per query; the generate run
    // needs only 北京, yet must report all three provinces too.
    const std::vector<std::string> commands[] = {
        {"verify", "11010519491231002X", "120101199001011239", "120101199001011239"},
        {"lookup", "110105", "1201", "12", "130102"},
        {"generate", "--province", "北京", "--seed", "1"},
    };
    for (const auto& args : commands) {
        const IdcardResult result = RunInFixture(args);
        EXPECT_NE(result.out.find("北京 市辖区"), std::string::npos) << args[0] << ": " << result.out;
        const std::vector<std::string> messages = LinesOf(result.err);
        // Three lines in total, and below exactly one per province, leave no room for repeats or
        // other messages.
        EXPECT_EQ(messages.size(), unreadable.size()) << result.err;
        for (const std::string& province : unreadable) {
            // The expected path is built from RegionDataDir, not from the fixture's dir used above
            // to create the entries.
            const std::string named = "'" + RegionFileIn(RegionDataDir, province) + "'";
            EXPECT_EQ(std::count_if(messages.begin(), messages.end(),
                                    [&](const std::string& line) { return line.find(named) != std::string::npos; }),
                      1)
                << args[0] << ": " << result.err;
        }
    }
    // A number from an unreadable province gets the ordinary "region" refusal on standard output.
    EXPECT_EQ(RunInFixture({"verify", "120101199001011239"}).out,
              "120101199001011239\tinvalid\t找不到相关地址信息\tregion\t\n");
}

TEST_F(IdcardRobustness, WriteErrorsExitWithTwoAndOneMessage)
{
    // Help and version are included because they write to standard output too. An invalid number
    // such as 12345 must not turn the status into 1: the write error decides it.
    const std::vector<std::string> commands[] = {
        {"--help"},
        {"-h"},
        {"--version"},
        {"verify", "--help"},
        {"generate", "--help"},
        {"lookup", "-h"},
        {"convert", "--help"},
        {"verify", "11010519491231002X", "12345"},
        {"verify", "--json", "11010519491231002X"},
        {"verify"},   // from standard input
        {"verify", "--invalid-only"},
        {"generate", "--count", "3", "--seed", "1"},
        {"generate", "--json", "--province", "北京"},
        {"lookup", "110105", "99"},
        {"lookup", "--json", "11"},
        {"convert", "110105491231002"},
        {"convert"},   // from standard input
    };
    // /dev/full opens normally and fails each write with ENOSPC. A closed pipe gives EPIPE, but
    // also raises SIGPIPE, whose default action would end the process before it could print its
    // message.
    for (const bool closedPipe : {false, true}) {
        for (const auto& args : commands) {
            IdcardRun run;
            run.args = args;
            // Serves the commands that name no number. The invalid second line matters for
            // --invalid-only, which would have no row to write for a valid number alone.
            run.input = "11010519491231002X\n12345\n";
            run.workingDir = fixture.root();
            run.outputToClosedPipe = closedPipe;
            if (!closedPipe)
                run.outputPath = "/dev/full";
            const IdcardResult result = RunIdcard(run);
            const std::string what = args[0] + (args.size() > 1 ? " " + args[1] : "") + (closedPipe ? " | closed" : " > /dev/full");
            EXPECT_EQ(result.status, 2) << what;
            ASSERT_EQ(LinesOf(result.err).size(), 1u) << what << ": " << result.err;
            EXPECT_NE(result.err.find("cannot write standard output"), std::string::npos) << what << ": " << result.err;
        }
    }
}

TEST_F(IdcardRobustness, EchoedArgumentsAreEscaped)
{
    // Newline, carriage return and tab come back as \n, \r and \t, a backslash is doubled, and
    // other control or stray bytes become \x with two lowercase hex digits, so \a is shown as
    // \x07. Valid UTF-8 such as 北 stays readable. When adding a case, remember that a C++ \x
    // escape swallows every hex digit after it.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"frob\nnicate"}, "unknown command 'frob\\nnicate'"},
        {{"verify", "--x\x1b[31m"}, "unknown option '--x\\x1b[31m'"},
        {{"verify", "-\r"}, "unknown option '-\\r'"},
        {{"lookup", "11\n"}, "'11\\n' is not a region code"},
        {{"lookup", "1\xff"}, "'1\\xff' is not a region code"},
        {{"generate", "--sex", "\x1b]0;x\a"}, "not '\\x1b]0;x\\x07'"},
        {{"generate", "--length", "1\t5"}, "not '1\\t5'"},
        {{"generate", "--birth", "19\n90"}, "--birth '19\\n90'"},
        {{"generate", "--province", "北\n京"}, "--province '北\\n京'"},
        {{"generate", "--region", "\\"}, "--region '\\\\'"},
        {{"generate", "--province", "北京", "--city", "\n"}, "has no city '\\n'"},
        {{"generate", "--province", "北京", "--city", "市辖区", "--county", "\x7f"}, "has no county '\\x7f'"},
        {{"generate", "x\ny"}, "unexpected argument 'x\\ny'"},
        {{"convert", "--x\x01"}, "unknown option '--x\\x01'"},
        {{"verify", "--data", "a\nb", "1"}, "region directory 'a\\nb/' not found"},
    };
    for (const auto& [args, message] : cases) {
        const IdcardResult result = RunInFixture(args);
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
        // The message and where to read more; nothing else, and no control byte but the line ends.
        EXPECT_LE(LinesOf(result.err).size(), 2u) << result.err;
        // Where char is signed, UTF-8 bytes are negative and would pass c < 0x20; the c >= 0 test
        // keeps Chinese text from being counted as control bytes.
        EXPECT_EQ(std::count_if(result.err.begin(), result.err.end(),
                                [](char c) { return (c >= 0 && c < 0x20 && c != '\n') || c == 0x7f; }),
                  0)
            << result.err;
    }
}

TEST_F(IdcardRobustness, GenerateRefusesCountiesWithoutCodes)
{
    // City lines only: the cascade lists the later one under the first, but no line gives it a code.
    fixture.writeProvince("北京", {"1101 市辖区", "1101 县"});
    // 120101 is the only six-digit code here. Both 1202 lines are city lines, so 县 has an entry
    // below it but no code to draw.
    fixture.writeProvince("天津", {"1201 市辖区", "120101 和平区", "1202 县", "1202 又一个"});
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--province", "北京"}, "no county with a six-digit code to draw from in 北京"},
        {{"--province", "天津", "--city", "县"}, "no county with a six-digit code to draw from in 天津 '县'"},
        {{"--province", "北京", "--city", "市辖区", "--county", "县"}, "has no county '县'"},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> args = {"generate", "--count", "3"};
        args.insert(args.end(), options.begin(), options.end());
        const IdcardResult result = RunInFixture(args);
        EXPECT_EQ(result.status, 2) << message;
        // Refusal comes before any output, even though three numbers were asked for.
        EXPECT_EQ(result.out, "") << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
    // Drawing from every province still finds 天津's county.
    const IdcardResult all = RunInFixture({"generate", "--count", "20", "--seed", "4"});
    EXPECT_EQ(all.status, 0) << all.err;
    for (const std::string& line : LinesOf(all.out))
        EXPECT_TRUE(line.starts_with("120101")) << line;
}

TEST_F(IdcardRobustness, BirthYearsHaveALimit)
{
    // The upper limit moves with the calendar, so it is computed: a run in 2024 gives "2124". The
    // year type converts to int only explicitly, hence the operator call.
    const std::string last = std::to_string(std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(
                                                 std::chrono::system_clock::now()))
                                                 .year()
                                                 .operator int() +
                                             100);
    // Both limits are inclusive, as a full date and as a bare year, and a birth date in the future
    // still yields a number marked valid.
    for (const std::string& birth : {std::string("1800-01-01"), last + "-12-31", std::string("1800"), last}) {
        const IdcardResult result = RunInFixture({"generate", "--province", "北京", "--birth", birth});
        EXPECT_EQ(result.status, 0) << birth << ": " << result.err;
        EXPECT_NE(result.out.find("\tvalid\t"), std::string::npos) << birth;
    }
    // The nearest years outside each limit and the far ends of four digits, in the year,
    // year-month and full date forms.
    const std::string refused[] = {"0000-01-01", "1799-12-31", "1799", std::to_string(std::stoi(last) + 1), "9999-12"};
    for (const std::string& birth : refused) {
        const IdcardResult result = RunInFixture({"generate", "--province", "北京", "--birth", birth});
        EXPECT_EQ(result.status, 2) << birth;
        EXPECT_EQ(result.out, "") << birth;
        EXPECT_NE(result.err.find("is outside the years 1800 to " + last), std::string::npos) << result.err;
    }
}

}  // namespace
