// idcard verify through its real entry point: verdicts, formats, bulk input, bad input.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "BeijingFixtureTest.h"
#include "RunIdcard.h"
#include "support/RegionFixture.h"

namespace fs = std::filesystem;

namespace {

// Runs the idcard verify command on tables that pair each number with the exact line it must
// print, and compares output, error text and exit status. One table feeds both ways in: Inputs
// turns its rows into arguments, AsLines into standard input, and ExpectedOutput builds the text
// to match. The exit status is 0 when each number is valid, 1 when some number is not, and 2 when
// the command cannot do its work. Later tests leave the tables for random bytes, huge lines, pipes
// and unusable files or directories.
struct VerifyCase {
    // Goes to the command as it stands. The second fixture row has blanks and a tab around its
    // number, and its expected line shows the number without them.
    std::string input;
    std::string line;   // expected output line
};

// Against a small region directory holding only 北京.
const VerifyCase FixtureCases[] = {
    {"11010519491231002X", "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日"},
    {" \t110105194912310038 ", "110105194912310038\tvalid\t北京 市辖区 朝阳区\t男\t1949年12月31日"},
    {"11010519491231002x", "11010519491231002x\tinvalid\t错误的身份证号\tcheck character\tX"},
    {"110105491231002", "110105491231002\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日"},
    {"110199199001011232", "110199199001011232\tvalid\t北京 市辖区\t男\t1990年01月01日"},
    {"119999199001011234", "119999199001011234\tvalid\t北京\t男\t1990年01月01日"},
    {"50010119900101123X", "50010119900101123X\tinvalid\t找不到相关地址信息\tregion\t"},
    {"500101491231002", "500101491231002\tinvalid\t错误的身份证号\tregion\t"},
    {"110105194913310038", "110105194913310038\tinvalid\t错误的身份证号\tdate\t"},
    {"110105194902290038", "110105194902290038\tinvalid\t错误的身份证号\tdate\t"},
    {"1101A5194912310038", "1101A5194912310038\tinvalid\t错误的身份证号\tdigits\t"},
    {"一二三四五六七八九", "一二三四五六七八九\tinvalid\t错误的身份证号\tdigits\t"},
    {"11010519491231002", "11010519491231002\tinvalid\t位数不对哦!\tlength\t"},
    {"", "\tinvalid\t位数不对哦!\tlength\t"},
    {"1\t2\\3\x01\xff", "1\\t2\\\\3\\x01\\xff\tinvalid\t位数不对哦!\tlength\t"},
};

// Against the region data of the repository.
const VerifyCase RealDataCases[] = {
    {"11010519491231002X", "11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日"},
    {"50010119900101123X", "50010119900101123X\tvalid\t重庆 市辖区 万州区\t男\t1990年01月01日"},
    {"710000200002290018", "710000200002290018\tvalid\t台湾 台湾省 台湾省\t男\t2000年02月29日"},
    {"320302198001014560", "320302198001014560\tvalid\t江苏 徐州市 鼓楼区\t女\t1980年01月01日"},
    {"510104193001010003", "510104193001010003\tvalid\t四川 成都市 锦江区\t女\t1930年01月01日"},
    {"650102195006157773", "650102195006157773\tvalid\t新疆 乌鲁木齐市 天山区\t男\t1950年06月15日"},
    {"520102204901018887", "520102204901018887\tvalid\t贵州 贵阳市 南明区\t女\t2049年01月01日"},
    {"320302198001014561", "320302198001014561\tinvalid\t错误的身份证号\tcheck character\t0"},
    {"810000199001011234", "810000199001011234\tinvalid\t错误的身份证号\tcheck character\t0"},
    {"810000199001011230", "810000199001011230\tinvalid\t找不到相关地址信息\tregion\t"},
};

// Adds nothing to its base and only gives these tests a common name.
class VerifyCommandTest : public BeijingFixtureTest {};

// N is deduced from the array, so a row added to a table is picked up without a count to keep in
// step.
template <std::size_t N>
std::vector<std::string> Inputs(const VerifyCase (&cases)[N])
{
    std::vector<std::string> inputs;
    for (const VerifyCase& c : cases)
        inputs.push_back(c.input);
    return inputs;
}

// With invalidOnly the rows are chosen by their own expected text. The tabs on both sides tie the
// match to the verdict column; a tab inside an input is printed as \t and cannot imitate one. Of
// the 15 fixture rows, 10 remain.
template <std::size_t N>
std::string ExpectedOutput(const VerifyCase (&cases)[N], bool invalidOnly = false)
{
    std::string out;
    for (const VerifyCase& c : cases)
        if (!invalidOnly || c.line.find("\tinvalid\t") != std::string::npos)
            out += c.line + "\n";
    return out;
}

// Ends every row, even the last, with lineEnd. The row with empty input thus becomes an empty
// line, which must still give a verdict of its own. A row holding a line feed would split in two
// here, so such input is tested as an argument instead.
template <std::size_t N>
std::string AsLines(const VerifyCase (&cases)[N], const std::string& lineEnd)
{
    std::string text;
    for (const VerifyCase& c : cases)
        text += c.input + lineEnd;
    return text;
}

TEST_F(VerifyCommandTest, NumbersGivenAsArguments)
{
    std::vector<std::string> args = {"verify"};
    for (const std::string& input : Inputs(FixtureCases))
        args.push_back(input);
    const IdcardResult result = RunInFixture(args);
    EXPECT_EQ(result.out, ExpectedOutput(FixtureCases));
    // One invalid number among many is enough for status 1, and it is a verdict rather than an
    // error, so the error text stays empty.
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "");
}

TEST_F(VerifyCommandTest, LinesOfStandardInput)
{
    // Both line ends must give the same output: a CR left on the number would lengthen it and show
    // up in the echoed column.
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        const IdcardResult result = RunInFixture({"verify"}, AsLines(FixtureCases, lineEnd));
        EXPECT_EQ(result.out, ExpectedOutput(FixtureCases)) << "line end " << (lineEnd.size() == 2 ? "CR LF" : "LF");
        EXPECT_EQ(result.status, 1);
    }
    // The last line needs no line break.
    EXPECT_EQ(RunInFixture({"verify"}, "11010519491231002X").out, std::string(FixtureCases[0].line) + "\n");
}

// Runs without the fixture directory, so 50010119900101123X, whose region the fixture lacks, is
// valid here. The last two rows fix the order of the checks: 810000199001011234 fails on its check
// character, and only with the right one, 0, does the unknown region come to light.
TEST_F(VerifyCommandTest, RealRegionData)
{
    std::vector<std::string> args = {"verify"};
    for (const std::string& input : Inputs(RealDataCases))
        args.push_back(input);
    const IdcardResult result = RunIdcard(args);
    EXPECT_EQ(result.out, ExpectedOutput(RealDataCases));
    EXPECT_EQ(result.status, 1);
}

TEST_F(VerifyCommandTest, ExitStatusZeroWhenAllValid)
{
    const IdcardResult result = RunInFixture({"verify", "11010519491231002X", "110105491231002"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(LinesOf(result.out).size(), 2u);
    // With nothing invalid to show, the output is empty, without a heading or a summary line.
    EXPECT_EQ(RunInFixture({"verify", "--invalid-only"}, "11010519491231002X\n").out, "");
}

TEST_F(VerifyCommandTest, InvalidOnly)
{
    const IdcardResult result = RunInFixture({"verify", "--invalid-only"}, AsLines(FixtureCases, "\n"));
    EXPECT_EQ(result.out, ExpectedOutput(FixtureCases, true));
    // The filter changes what is printed, not the status.
    EXPECT_EQ(result.status, 1);
}

TEST_F(VerifyCommandTest, JsonLines)
{
    // The third argument needs every kind of escape: quote, backslash, line feed, the control byte
    // 01, the byte FF, which never occurs in UTF-8, and E4 B8, a three-byte character cut short.
    // FF becomes one replacement character and the cut pair together another, which makes two.
    const IdcardResult result =
        RunInFixture({"verify", "--json", "11010519491231002X", "11010519491231002x", "\"\\\n\x01\xff\xe4\xb8"});
    // The parentheses keep the commas of the braced list from being read as separators of macro
    // arguments.
    EXPECT_EQ(LinesOf(result.out), (std::vector<std::string>{
        R"({"number":"11010519491231002X","verdict":"valid","place":"北京 市辖区 朝阳区","sex":"女","birthday":"1949年12月31日"})",
        R"({"number":"11010519491231002x","verdict":"invalid","message":"错误的身份证号","reason":"check character","expected":"X"})",
        R"({"number":"\"\\\n\u0001\ufffd\ufffd","verdict":"invalid","message":"位数不对哦!","reason":"length"})",
    }));
}

// Whether text is well-formed UTF-8 without control bytes other than LF and tab.
bool IsCleanText(const std::string& text)
{
    const auto size = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < size;) {
        UChar32 c = 0;
        // U8_NEXT moves i past the bytes it reads, which is why the loop has no step of its own,
        // and sets c negative for an ill-formed sequence.
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, size, c);
        // CR is refused too, so a carriage return copied raw from the input would be noticed.
        if (c < 0 || (c < 0x20 && c != '\n' && c != '\t') || c == 0x7F)
            return false;
    }
    return true;
}

TEST_F(VerifyCommandTest, BinaryInputGivesCleanLines)
{
    // A fixed seed gives the same 20000 bytes on every run, so a failure can be repeated.
    std::mt19937 random(11);
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input.push_back(static_cast<char>(random() % 256));
    for (const bool json : {false, true}) {
        const IdcardResult result = RunInFixture(json ? std::vector<std::string>{"verify", "--json"}
                                                      : std::vector<std::string>{"verify"}, input);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(IsCleanText(result.out));
        // Each text line has five columns and so exactly four tabs; a raw tab from the input would
        // raise the count.
        for (const std::string& line : LinesOf(result.out)) {
            if (json)
                EXPECT_TRUE(line.starts_with("{\"number\":\"") && line.ends_with("}")) << line;
            else
                EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 4) << line;
        }
    }
}

TEST_F(VerifyCommandTest, EnormousLinesAreReportedNotHeld)
{
    const std::string good = std::string(FixtureCases[0].line) + "\n";
    // A line that is too long is echoed as its first 32 characters and three dots, with the
    // verdict for a wrong length.
    const std::string shown = std::string(32, '7') + "...\tinvalid\t位数不对哦!\tlength\t\n";
    // One line longer than the line limit, one longer than a whole input block.
    for (const std::size_t size : {std::size_t(100000), std::size_t(20) << 20}) {
        // The good numbers on both sides show that reading resumes at the right place after the
        // long line, and that the last line counts without a line break.
        const IdcardResult result =
            RunInFixture({"verify"}, "11010519491231002X\n" + std::string(size, '7') + "\r\n11010519491231002X");
        EXPECT_EQ(result.out, good + shown + good);
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("line 2 has "), std::string::npos) << result.err;
    }
}

TEST_F(VerifyCommandTest, LargeInputKeepsItsOrder)
{
    std::string input;
    std::string expected;
    std::string expectedInvalid;
    for (int i = 0; i < 12000; ++i) {
        input += AsLines(FixtureCases, i % 2 ? "\n" : "\r\n");
        expected += ExpectedOutput(FixtureCases);
        expectedInvalid += ExpectedOutput(FixtureCases, true);
    }
    // Compared whole: a diff of megabytes would take minutes to print. One thread and eight
    // (more than the blocks in flight on a small machine) give the same, as do both for CSV.
    EXPECT_TRUE(RunInFixture({"verify"}, input).out == expected);
    for (const char* threads : {"1", "8"}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(RunInFixture({"verify", "--threads", threads}, input).out == expected);
        EXPECT_TRUE(RunInFixture({"verify", "--invalid-only", "--threads", threads}, input).out == expectedInvalid);
    }
    EXPECT_TRUE(RunInFixture({"verify", "--csv", "--threads", "1"}, input).out ==
                RunInFixture({"verify", "--csv", "--threads", "8"}, input).out);
    EXPECT_EQ(RunInFixture({"verify", "--threads", "0"}, input).status, 2);

    // From a pipe, blocks end where the input happens to pause: the same lines all the same.
    IdcardRun run;
    run.args = {"verify"};
    run.input = input;
    run.inputThroughPipe = true;
    run.workingDir = fixture.root();
    EXPECT_TRUE(RunIdcard(run).out == expected);
}

// idcard on pipes, as a terminal would drive it; killed if still running at the end.
class TypedRun {
public:
    explicit TypedRun(std::vector<std::string> args)
    {
        int in[2];
        int out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        args.insert(args.begin(), IDCARD_EXECUTABLE);
        std::vector<char*> argv;
        for (std::string& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&m_child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_child = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(in[0]);
        ::close(out[1]);
        m_in = in[1];
        m_out = out[0];
    }
    ~TypedRun()
    {
        CloseInput();
        if (m_out >= 0)
            ::close(m_out);
        if (m_child > 0) {
            ::kill(m_child, SIGKILL);
            ::waitpid(m_child, nullptr, 0);
        }
    }
    bool started() const { return m_child > 0; }
    void Type(const std::string& line) { EXPECT_EQ(::write(m_in, line.data(), line.size()), static_cast<ssize_t>(line.size())); }
    // The next line of output, or what came before the wait ran out.
    std::string NextLine()
    {
        std::string line;
        while (line.empty() || line.back() != '\n') {
            pollfd ready{m_out, POLLIN, 0};
            char byte = 0;
            if (::poll(&ready, 1, 20000) != 1 || ::read(m_out, &byte, 1) != 1)
                break;
            line.push_back(byte);
        }
        return line;
    }
    void CloseInput()
    {
        if (m_in >= 0)
            ::close(m_in);
        m_in = -1;
    }

private:
    pid_t m_child = 0;
    int m_in = -1;
    int m_out = -1;
};

// Someone typing into a pipe gets each answer before typing the next line, on any number of
// threads: the reader does not wait for a block to fill.
TEST_F(VerifyCommandTest, TypedLinesAreAnsweredAtOnce)
{
    for (const char* threads : {"1", "4"}) {
        SCOPED_TRACE(threads);
        TypedRun run({"verify", "--data", fixture.dataDir(), "--threads", threads});
        ASSERT_TRUE(run.started());
        for (const VerifyCase& c : {FixtureCases[0], FixtureCases[2], FixtureCases[12]}) {
            run.Type(c.input + "\n");
            EXPECT_EQ(run.NextLine(), c.line + "\n");
        }
        run.CloseInput();
        EXPECT_EQ(run.NextLine(), "");   // the end of the output
    }
}

TEST_F(VerifyCommandTest, UnreadableInputAndOutput)
{
    IdcardRun run;
    run.args = {"verify"};
    run.workingDir = fixture.root();
    run.inputPath = fixture.root();   // a directory: reading it fails
    IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot read standard input"), std::string::npos) << result.err;

    // The run is used again, so the directory must be taken out before the text can serve as
    // input.
    run.inputPath.clear();
    run.input = "11010519491231002X\n";
    // On Linux every write to this device fails as if the disk were full, so the verdict is
    // reached but cannot be delivered.
    run.outputPath = "/dev/full";
    result = RunIdcard(run);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("cannot write standard output"), std::string::npos) << result.err;
}

TEST_F(VerifyCommandTest, MissingRegionDirectory)
{
    const fs::path empty = fixture.root() / "empty";
    fs::create_directories(empty);
    IdcardRun run;
    run.args = {"verify", "11010519491231002X"};
    run.workingDir = empty;
    IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.status, 2);
    // Even a good number gets no verdict when there is no region data to check it against.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("region directory"), std::string::npos) << result.err;

    // The directory exists but holds no region file, which must give a different message from
    // finding no directory at all.
    run.args = {"verify", "--data", empty.string(), "11010519491231002X"};
    result = RunIdcard(run);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("no readable region file"), std::string::npos) << result.err;

    // --data names the directory from anywhere.
    run.args = {"verify", "--data", fixture.dataDir(), "11010519491231002X"};
    // The working directory is still the empty one, so the regions can only come from the option.
    result = RunIdcard(run);
    EXPECT_EQ(result.out, std::string(FixtureCases[0].line) + "\n");
    EXPECT_EQ(result.status, 0);
}

}  // namespace
