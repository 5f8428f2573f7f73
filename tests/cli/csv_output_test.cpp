// --csv on the commands that read lines: one header for the kind of lines, then one row per
// line, however many threads wrote them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RunIdcard.h"

namespace {

// Compares what idcard prints under --csv with its tab-separated output and with whole expected
// texts. RunIdcard starts a separate process per call, so the runs share no state. Repeated
// multiplies three sample lines into an input big enough to divide among threads, and the header
// count then shows whether more than one of them wrote a header.
std::string Repeated(const std::string& lines, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += lines;
    return out;
}

TEST(CsvOutput, VerifyWritesOneHeaderAndTheRowsOfTheTabbedLines)
{
    // Enough lines for every worker thread to write some.
    const std::string input = Repeated("11010519491231002X\n123\n110105194912310021\n", 60000);
    const IdcardResult csv = RunIdcard({"verify", "--csv"}, input);
    const IdcardResult tsv = RunIdcard({"verify"}, input);
    ASSERT_EQ(csv.status, 1);
    const std::vector<std::string> rows = LinesOf(csv.out);
    const std::vector<std::string> lines = LinesOf(tsv.out);
    ASSERT_EQ(rows.size(), lines.size() + 1);
    EXPECT_EQ(rows.front(), "number,verdict,place,sex,birthday,message,reason,expected,region");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), rows.front()), 1);
    EXPECT_EQ(rows[1], "11010519491231002X,valid,北京 市辖区 朝阳区,女,1949年12月31日,,,,");
    EXPECT_EQ(rows[2], "123,invalid,,,,位数不对哦!,length,,");
    EXPECT_EQ(rows[3], "110105194912310021,invalid,,,,错误的身份证号,check character,X,");
}

TEST(CsvOutput, HeaderFollowsTheCommandNotTheFirstLine)
{
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string expected;
    } cases[] = {
        {{"verify", "--csv"}, "", "number,verdict,place,sex,birthday,message,reason,expected,region\n"},
        {{"convert", "--csv"}, "123\n11010519491231002X\n",
         "number,verdict,converted,message,reason,expected\n123,invalid,,位数不对哦!,length,\n"
         "11010519491231002X,converted,110105491231002,,,\n"},
        {{"verify", "--csv", "--normalize", "--age", "--on", "2020-01-01"}, "11010519491231002x\n1234\n",
         "number,normalized,verdict,place,sex,birthday,message,reason,expected,age,region\n"
         "11010519491231002x,11010519491231002X,valid,北京 市辖区 朝阳区,女,1949年12月31日,,,,70,\n"
         "1234,1234,invalid,,,,位数不对哦!,length,,,\n"},
        {{"verify", "--csv", "--mask"}, "11010519491231002X\n",
         "number,verdict,place,sex,birthday,message,reason,expected,region\n"
         "110105********002X,valid,北京 市辖区 朝阳区,女,1949年12月31日,,,,\n"},
        // The normalized number is masked as the number is.
        {{"verify", "--csv", "--mask", "--normalize"}, "11010519491231002x\n",
         "number,normalized,verdict,place,sex,birthday,message,reason,expected,region\n"
         "110105********002x,110105********002X,valid,北京 市辖区 朝阳区,女,1949年12月31日,,,,\n"},
        {{"lookup", "--csv", "110105", "99"}, "", "code,found,place,region\n110105,found,北京 市辖区 朝阳区,\n99,not found,,\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RunIdcard(c.args, c.input).out, c.expected) << c.args.front() << " " << c.input;
}

// --csv and --column write the answer columns in one order: a row of --column on a table of
// numbers alone is the --csv row (whose region column is always there) of the same number.
TEST(CsvOutput, SameColumnsAsTheAnswersOfATable)
{
    const std::string input = "11010519491231002X\n123\n110105194912310021\n";
    for (const std::vector<std::string>& extra : std::vector<std::vector<std::string>>{
             {"--history"}, {"--history", "--normalize", "--age", "--on", "2020-01-01"}}) {
        std::vector<std::string> csv = {"verify", "--csv"};
        std::vector<std::string> column = {"verify", "--column", "1", "--header"};
        csv.insert(csv.end(), extra.begin(), extra.end());
        column.insert(column.end(), extra.begin(), extra.end());
        const IdcardResult table = RunIdcard(column, "number\n" + input);
        std::string expected = RunIdcard(csv, input).out;
        // The table's number column is the number as read; --normalize gives it a column of its own.
        EXPECT_EQ(table.out, expected);
    }
}

}  // namespace
