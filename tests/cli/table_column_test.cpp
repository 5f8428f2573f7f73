// idcard verify/convert --column: rows of a table passed through byte for byte with the answer
// columns appended, in the table's dialect and encoding; and the answer options (--age,
// --mask, --normalize) in every output form.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BeijingFixtureTest.h"
#include "RunIdcard.h"
#include "support/GbkEncode.h"

namespace {

// The answer columns of the number 11010519491231002X and of some failures, after a comma.
const std::string Valid = ",valid,北京 市辖区 朝阳区,女,1949年12月31日,,,";
// Verdict first, then place, sex and birthday left empty because a text of the wrong length is
// read no further, then message and reason. The trailing comma is the empty expected column, so a
// failure fills the same seven columns as Valid.
const std::string WrongLength = ",invalid,,,,位数不对哦!,length,";
// The last field is the check character that the first 17 digits call for. X belongs to
// 11010519491231002, so this constant fits rows whose number starts with those digits, such as
// 110105194912310021 or the form with a small x.
const std::string WrongCheck = ",invalid,,,,错误的身份证号,check character,X";
// Seven names in the order of the fields in Valid, WrongLength and WrongCheck; a column added to
// verify has to be added to all four strings. Convert and lookup append other columns and spell
// out their own headers.
const std::string Names = ",verdict,place,sex,birthday,message,reason,expected";

// One run of verify over a table: the arguments, the bytes given on standard input, and the exact
// bytes and exit status wanted back.
struct DialectCase {
    const char* name;
    std::vector<std::string> options;   // after verify
    std::string input;
    std::string output;
    int status;
    std::string error;   // a part of standard error; empty: nothing
};

// The rows are built from Valid, WrongLength and Names when the program starts. Initialization
// follows the order of definition within a file, so those strings must stay above this table, or
// it would join strings not yet constructed.
const DialectCase DialectCases[] = {
    {"plain rows, LF", {"--column", "2"}, "张三,11010519491231002X,138\n李四,12345,139\n",
     "张三,11010519491231002X,138" + Valid + "\n李四,12345,139" + WrongLength + "\n", 1, ""},
    {"CR alone, as old Mac spreadsheets end rows", {"--column", "2", "--header"},
     "名,号\r张三,11010519491231002X\r\"王\r五\",12345\r",
     "名,号" + Names + "\r张三,11010519491231002X" + Valid + "\r\"王\r五\",12345" + WrongLength + "\r", 1, ""},
    {"CR LF kept row by row", {"--column", "2"}, "a,11010519491231002X\r\nb,11010519491231002X\n",
     "a,11010519491231002X" + Valid + "\r\nb,11010519491231002X" + Valid + "\n", 0, ""},
    {"quoted field holding the delimiter", {"--column", "2"}, "\"王, 五\",11010519491231002X,\"x\"\n",
     "\"王, 五\",11010519491231002X,\"x\"" + Valid + "\n", 0, ""},
    {"doubled quotes", {"--column", "2"}, "\"say \"\"hi\"\"\",11010519491231002X\n",
     "\"say \"\"hi\"\"\",11010519491231002X" + Valid + "\n", 0, ""},
    {"line breaks inside quotes", {"--column", "2"}, "\"line\r\nbreak\n\",11010519491231002X\r\n",
     "\"line\r\nbreak\n\",11010519491231002X" + Valid + "\r\n", 0, ""},
    {"quoted number field", {"--column", "1"}, "\"11010519491231002X\",\"\"\n",
     "\"11010519491231002X\",\"\"" + Valid + "\n", 0, ""},
    {"empty fields and an empty number", {"--column", "2"}, ",11010519491231002X,,\n,,\n",
     ",11010519491231002X,," + Valid + "\n,," + WrongLength + "\n", 1, ""},
    {"last row without a line end", {"--column", "1"}, "12345\n11010519491231002X",
     "12345" + WrongLength + "\n11010519491231002X" + Valid, 1, ""},
    {"byte-order mark before a quoted header", {"--column", "号码", "--header"},
     "\xEF\xBB\xBF\"号码\",名\n11010519491231002X,x\n",
     "\xEF\xBB\xBF\"号码\",名" + Names + "\n11010519491231002X,x" + Valid + "\n", 0, ""},
    {"header by number", {"--column", "1", "--header"}, "id\r\n11010519491231002x\r\n",
     "id" + Names + "\r\n11010519491231002x" + WrongCheck + "\r\n", 1, ""},
    {"short row", {"--column", "3"}, "a,b,11010519491231002X\na,b\n",
     "a,b,11010519491231002X" + Valid + "\na,b,,,,,,,\n", 1, "row 2 has 2 fields, no column 3"},
    {"unclosed quote at the end", {"--column", "2"}, "a,11010519491231002X\n\"b,11010519491231002X\nc,1\n",
     "a,11010519491231002X" + Valid + "\n\"b,11010519491231002X\nc,1\n", 2, "row 2: a quoted field is not closed"},
    {"tab delimiter, fields with commas", {"--column", "2", "--delimiter", "tab"}, "a,b\t11010519491231002X\n",
     "a,b\t11010519491231002X\tvalid\t北京 市辖区 朝阳区\t女\t1949年12月31日\t\t\t\n", 0, ""},
    {"semicolon delimiter", {"--column", "2", "--delimiter", ";"}, "a;12345\n",
     "a;12345;invalid;;;;位数不对哦!;length;\n", 1, ""},
    {"invalid only", {"--column", "1", "--invalid-only", "--header"}, "n\n11010519491231002X\n12345\n",
     "n" + Names + "\n12345" + WrongLength + "\n", 1, ""},
    {"answer fields needing quotes", {"--column", "1", "--normalize", "--delimiter", " "},
     "\"1101 0519491231002X\"\n",
     "\"1101 0519491231002X\" 11010519491231002X valid \"北京 市辖区 朝阳区\" 女 1949年12月31日   \n", 0, ""},
};

// Tests of verify on a table go through Verify, which puts the subcommand in front. Tests of
// convert and lookup, and those with the number as an argument, call RunInFixture with the whole
// command line.
class TableColumnTest : public BeijingFixtureTest {
protected:
    IdcardResult Verify(std::vector<std::string> options, const std::string& input) const
    {
        // The options came in by value, so the insertion changes a copy and the case tables stay
        // as they are.
        options.insert(options.begin(), "verify");
        return RunInFixture(options, input);
    }
};

TEST_F(TableColumnTest, DialectsPassRowsThroughWithTheAnswersAppended)
{
    // The statuses tell three outcomes apart: 0 when the rows all pass, 1 when some row fails or
    // is too short, 2 when the reading stops, as at an unclosed quote.
    for (const DialectCase& c : DialectCases) {
        const IdcardResult result = Verify(c.options, c.input);
        EXPECT_EQ(result.out, c.output) << c.name;
        EXPECT_EQ(result.status, c.status) << c.name;
        // An empty error needs its own branch: searching for an empty string succeeds in any text,
        // so the search below would let unexpected messages through.
        if (c.error.empty())
            EXPECT_EQ(result.err, "") << c.name;
        else
            EXPECT_NE(result.err.find(c.error), std::string::npos) << c.name << ": " << result.err;
    }
}

TEST_F(TableColumnTest, GbkTableComesOutInGbk)
{
    // The first row has a delimiter inside quotes and the rows end in CR LF, so decoding and
    // encoding must leave quoting and line ends alone too.
    const std::string table = "姓名,身份证号,电话\r\n\"王, 五\",11010519491231002X,138\r\n张三,110105199006150012,139\r\n";
    // The mask rewrites the number inside the row itself, and age follows the seven usual columns.
    // On 2024-01-01 a birth on 1949-12-31 gives 74, and one on 1990-06-15 gives 33, as the
    // birthday of 2024 is still to come.
    const std::string expected =
        "姓名,身份证号,电话" + Names + ",age\r\n\"王, 五\",110105********002X,138" + Valid + ",74\r\n张三,110105********0012,139" +
        ",valid,北京 市辖区 朝阳区,男,1990年06月15日,,,,33\r\n";
    // The same bytes go in twice, once with the encoding named and once left to be told from the
    // input. Both runs must give the same GBK output.
    for (const bool named : {true, false}) {
        // Built anew on each pass, so that the encoding added for the first run is not carried
        // into the second.
        std::vector<std::string> options = {"--column", "身份证号", "--header", "--age", "--on", "2024-01-01", "--mask"};
        if (named) {
            options.push_back("--encoding");
            options.push_back("gbk");
        }
        const IdcardResult result = Verify(options, EncodeGbk(table));
        EXPECT_EQ(result.out, EncodeGbk(expected)) << (named ? "--encoding gbk" : "told from the input");
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
    }
    // A GBK character whose trail byte is the delimiter's byte (亅 is 81 7C) stays whole.
    const IdcardResult bar = Verify({"--column", "2", "--delimiter", "|", "--encoding", "gbk"},
                                    EncodeGbk("亅亅|11010519491231002X|亅\n"));
    // Split byte by byte, the first field would break after 81, and column 2 would be a lone 81
    // instead of the number. A valid verdict therefore shows that characters were kept whole.
    EXPECT_EQ(bar.out, EncodeGbk("亅亅|11010519491231002X|亅|valid|北京 市辖区 朝阳区|女|1949年12月31日|||\n"));
    // UTF-8 stays UTF-8.
    EXPECT_EQ(Verify({"--column", "2", "--header"}, "名,号\n张三,11010519491231002X\n").out,
              "名,号" + Names + "\n张三,11010519491231002X" + Valid + "\n");
}

TEST_F(TableColumnTest, ConvertAppendsItsColumns)
{
    // One row for each outcome: a 15-digit number that gets its 18-character form, a birth in 2000
    // that has no 15-digit form, and a text that is no number at all.
    const IdcardResult result = RunInFixture({"convert", "--column", "2", "--header"},
                                             "n,id\na,110105491231002\nb,110105200001010024\nc,1\n");
    // Convert appends five columns, not the seven of verify. A refused number is told apart from
    // an invalid one: its reason is century, and the converted column stays empty in both.
    EXPECT_EQ(result.out, "n,id,verdict,converted,message,reason,expected\n"
                          "a,110105491231002,converted,11010519491231002X,,,\n"
                          "b,110105200001010024,refused,,只有1900年代出生者的号码有15位形式,century,\n"
                          "c,1,invalid,,位数不对哦!,length,\n");
    EXPECT_EQ(result.status, 1);
}

TEST_F(TableColumnTest, LookupAppendsThePlace)
{
    // The codes are a county, a bare province and a text that is no code. The last leaves its
    // place empty, where lookup of an argument prints "not found", and the status is still 1.
    const IdcardResult result =
        RunInFixture({"lookup", "--column", "code", "--header", "--delimiter", ";"}, "code;x\n110105;a\n11;b\n1x;c\n");
    EXPECT_EQ(result.out, "code;x;place\n110105;a;北京 市辖区 朝阳区\n11;b;北京\n1x;c;\n");
    EXPECT_EQ(result.status, 1);
}

TEST_F(TableColumnTest, RowsLongerThanAnyCellStopTheReadingWithoutLosingThem)
{
    // A quote opened early and never closed would make the rest of a long file one row.
    std::string input = "11010519491231002X\n\"";
    // Five MiB is past the 4194304 bytes a row may have. The valid number on the last line lies
    // inside the open quote, so it belongs to row 2 and must not be judged as a row of its own.
    const std::string rest = std::string(5 * 1024 * 1024, 'a') + "\n11010519491231002X\n";
    input += rest;
    const IdcardResult result = Verify({"--column", "1"}, input);
    // Row 1 was answered before the trouble began. From the open quote on, the input comes out as
    // it went in, with no answer columns, so nothing of the user's table is lost although the
    // status is 2.
    EXPECT_EQ(result.out, "11010519491231002X" + Valid + "\n\"" + rest);
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("row 2 is longer than 4194304 bytes"), std::string::npos) << result.err;
}

TEST_F(TableColumnTest, RowLimitIsExactWithAnyLineEnd)
{
    // A row of exactly 4 MiB (without its line end) is read; one byte more is not, even when
    // the whole row is already in memory. (The line ends are told from the first 256 KiB.)
    const std::size_t limit = 4 * 1024 * 1024;
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        // The number and its comma take 18 + 1 = 19 bytes, so limit - 19 letters make the row
        // exactly 4194304 bytes long, line end not counted.
        const std::string atLimit = "11010519491231002X," + std::string(limit - 19, 'a');
        const IdcardResult read = Verify({"--column", "1"}, "12345" + lineEnd + atLimit + lineEnd);
        EXPECT_EQ(read.out, "12345" + WrongLength + lineEnd + atLimit + Valid + lineEnd);
        // The 1 comes from the first row, 12345. The long row itself is read and judged valid.
        EXPECT_EQ(read.status, 1);

        const std::string over = atLimit + "a";
        // A short row follows the long one. It must come out without answer columns, which shows
        // that the judging stops at the row over the limit and does not skip it and go on.
        const IdcardResult refused = Verify({"--column", "1"}, "12345" + lineEnd + over + lineEnd + "1" + lineEnd);
        EXPECT_EQ(refused.out, "12345" + WrongLength + lineEnd + over + lineEnd + "1" + lineEnd);
        EXPECT_EQ(refused.status, 2);
        EXPECT_NE(refused.err.find("row 2 is longer than 4194304 bytes"), std::string::npos) << refused.err;
    }
}

// Splits at each tab and keeps empty fields: "a\t\tb" gives a, an empty field and b, and an empty
// line gives one empty field. Tests count on this, since an absent age is an empty last field.
std::vector<std::string> TabFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
        fields.push_back(line.substr(at, tab - at));
    // What follows the last tab has no tab to end it, so the loop misses it. After a trailing tab
    // this adds the empty field.
    fields.push_back(line.substr(at));
    return fields;
}

// The age is text so that it can be compared with the output as printed. Someone born on
// 2000-02-29 turns a year older on 1 March in common years: 2 on 2003-02-28, 3 on 2003-03-01. In a
// leap year the day itself counts: 4 on 2004-02-29.
struct AgeCase {
    const char* number;
    const char* on;
    const char* age;   // empty: no age
};

// Born 1990-06-15, 2000-02-29 (a leap day) and 2030-01-01; one invalid number.
const AgeCase AgeCases[] = {
    {"110105199006150012", "2020-06-14", "29"}, {"110105199006150012", "2020-06-15", "30"},
    {"110105199006150012", "2020-06-16", "30"}, {"110105200002290021", "2003-02-28", "2"},
    {"110105200002290021", "2003-03-01", "3"},  {"110105200002290021", "2004-02-28", "3"},
    {"110105200002290021", "2004-02-29", "4"},  {"110105200002290021", "2004-03-01", "4"},
    {"110105200002290021", "2000-02-29", "0"},  {"110105203001010036", "2029-12-31", ""},
    {"110105200002290020", "2024-01-01", ""},
};

TEST_F(TableColumnTest, AgeOnADayInEveryForm)
{
    // Each case is asked as TSV, JSON and a table row. No age, whether from a birth after the
    // given day or from an invalid number, is an empty field in TSV and in the table, but null in
    // JSON.
    for (const AgeCase& c : AgeCases) {
        const std::string age = c.age;
        const IdcardResult tsv = RunInFixture({"verify", "--age", "--on", c.on, c.number});
        // Cut before the line break, which would otherwise become part of the last field, the one
        // under test.
        const std::vector<std::string> fields = TabFields(tsv.out.substr(0, tsv.out.find('\n')));
        // An assertion that ends the test, because fields[5] below would read past the end of a
        // shorter vector.
        ASSERT_EQ(fields.size(), 6u) << c.number << " on " << c.on << ": " << tsv.out;
        EXPECT_EQ(fields[5], age) << c.number << " on " << c.on;
        const IdcardResult json = RunInFixture({"verify", "--json", "--age", "--on", c.on, c.number});
        EXPECT_NE(json.out.find(",\"age\":" + (age.empty() ? std::string("null") : age)), std::string::npos)
            << c.number << " on " << c.on << ": " << json.out;
        const IdcardResult table = Verify({"--column", "1", "--age", "--on", c.on}, std::string(c.number) + "\n");
        // Age is the last column, so the text after the last comma is the age with its line end;
        // with no age, the line end alone is left.
        EXPECT_EQ(table.out.substr(table.out.rfind(',') + 1), age + "\n") << c.number << " on " << c.on;
    }
}

// The two numbers of --mask=first,last say how many characters stay readable at each end; plain
// --mask acts as 6,4.
struct MaskCase {
    std::vector<std::string> options;
    const char* text;
    const char* shown;
};

// With 6,4 an 18-character number gets 18 - 10 = 8 stars and an 11-character text gets one. Ten
// characters or fewer have nothing between the ends and come out whole. Characters are counted,
// not bytes: 一二三四 under 1,1 gets two stars.
const MaskCase MaskCases[] = {
    {{"--mask"}, "11010519491231002X", "110105********002X"},
    {{"--mask=3,2"}, "11010519491231002X", "110*************2X"},
    {{"--mask=0,0"}, "110105491231002", "***************"},
    {{"--mask"}, "1234567890X", "123456*890X"},
    {{"--mask"}, "1234567890", "1234567890"},
    {{"--mask"}, "12345", "12345"},
    {{"--mask"}, "", ""},
    {{"--mask=1,1"}, "一二三四", "一**四"},
};

TEST_F(TableColumnTest, MaskedNumbers)
{
    for (const MaskCase& c : MaskCases) {
        std::vector<std::string> args = {"verify"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(c.text);
        const IdcardResult result = RunInFixture(args);
        // The shown number is the first field of the TSV line. Verdicts are not checked, as
        // several of the texts are no valid numbers.
        EXPECT_EQ(result.out.substr(0, result.out.find('\t')), c.shown) << c.text;
    }
}

TEST_F(TableColumnTest, MaskLeavesTheNumberNowhere)
{
    const std::string number = "11010519491231002X";
    const std::string invalid = "110105194912310021";
    // The number could slip out through the echoed text, the normalized form, the converted form
    // or the JSON fields, so the runs cover verify and convert with these options combined.
    const std::vector<std::vector<std::string>> runs = {
        {"verify", "--mask", number, invalid},
        {"verify", "--mask", "--json", "--normalize", number, invalid},
        {"verify", "--mask", "--invalid-only", invalid},
        {"convert", "--mask", number, "110105491231002"},
        {"convert", "--mask", "--json", "--normalize", number},
    };
    for (const auto& args : runs) {
        const IdcardResult result = RunInFixture(args);
        // These eight digits are exactly what the default mask hides in an 18-character number.
        // The birthday column cannot set this off, since it is written 1949年12月31日.
        EXPECT_EQ(result.out.find("19491231"), std::string::npos) << result.out;
        // The first six digits stay readable, so finding them proves that the run printed
        // something; empty output would pass the check above.
        EXPECT_NE(result.out.find("110105"), std::string::npos) << result.out;
    }
    const IdcardResult table = Verify({"--column", "1", "--mask", "--normalize"}, number + "\n\"" + invalid + "\"\n");
    // The normalized column comes before the verdict and is masked like the cell. The quoted cell
    // of row 2 loses its quotes, because masking writes the field anew. The expected check
    // character is still given.
    EXPECT_EQ(table.out, "110105********002X,110105********002X" + Valid + "\n110105********0021,110105********0021" +
                             WrongCheck + "\n");
}

// A text as typed, what --normalize makes of it, and whether that result is a valid number.
struct NormalizeCase {
    const char* typed;
    const char* normalized;
    bool validWhenNormalized;
};

// Full-width characters become ASCII, spaces and hyphens go, and a small x at the end becomes X.
// In the last case the x is the 17th of 18 characters, so it stays as typed and the number stays
// invalid.
const NormalizeCase NormalizeCases[] = {
    {"１１０１０５１９４９１２３１００２Ｘ", "11010519491231002X", true},
    {"110105 1949 1231 002X", "11010519491231002X", true},
    {"110105-19491231-002X", "11010519491231002X", true},
    {"11010519491231002x", "11010519491231002X", true},
    {"１１０１０５\u3000１９４９１２３１－００２ｘ", "11010519491231002X", true},
    {"110105491231002", "110105491231002", true},
    {"1101051949123100x2", "1101051949123100x2", false},
};

TEST_F(TableColumnTest, NormalizeOnlyWhenAsked)
{
    for (const NormalizeCase& c : NormalizeCases) {
        const IdcardResult normalized = RunInFixture({"verify", "--normalize", c.typed});
        // With --normalize the line holds the typed text, the normalized one and the verdict. The
        // closing tab is part of the prefix, so the verdict has to match as a whole word.
        const std::string prefix = std::string(c.typed) + "\t" + c.normalized + "\t" +
                                   (c.validWhenNormalized ? "valid\t" : "invalid\t");
        EXPECT_EQ(normalized.out.substr(0, prefix.size()), prefix) << c.typed;
        // Without the option the verdict is the dialog's: only an 18- or 15-character ASCII
        // text read as typed can pass.
        const IdcardResult plain = RunInFixture({"verify", c.typed});
        // True for two cases, the 15-digit number and the one with x in the middle. Of these, the
        // first alone is valid, so it is the one text that passes without the option.
        const bool typedIsNormal = std::string(c.typed) == c.normalized;
        EXPECT_EQ(plain.out.find("\tvalid\t") != std::string::npos, typedIsNormal && c.validWhenNormalized) << c.typed;
        // Without the option the first field is the text as typed, so the line starts with the
        // normalized form just when the two are equal.
        EXPECT_EQ(plain.out.find(c.normalized) == 0, typedIsNormal) << c.typed;
    }
}

TEST_F(TableColumnTest, UsageErrors)
{
    // Among the refusals: --on without --age, a day that 2023 does not have, a column name without
    // --header to look it up in, column 0 where counting starts at 1, a number given beside
    // --column, and a quote as delimiter.
    const std::vector<std::vector<std::string>> runs = {
        {"verify", "--on", "2024-01-01", "1"},
        {"verify", "--age", "--on", "2023-02-29", "1"},
        {"verify", "--mask=6", "1"},
        {"verify", "--mask=a,b", "1"},
        {"verify", "--column", "身份证号"},
        {"verify", "--column", "0"},
        {"verify", "--column", "1", "--json"},
        {"verify", "--column", "1", "11010519491231002X"},
        {"verify", "--header"},
        {"verify", "--column", "1", "--encoding", "latin1"},
        {"verify", "--column", "1", "--delimiter", "\""},
        {"convert", "--age", "1"},
    };
    for (const auto& args : runs) {
        const IdcardResult result = RunInFixture(args);
        EXPECT_EQ(result.status, 2) << args[1] << " " << args[2];
        // A refused command line must print no answers, so that a script reading standard output
        // does not take part of a result for the whole.
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err, "");
    }
    // This command line is well formed; that the header lacks the name shows only once the input
    // is read. The status is 2 all the same, and the message repeats the name asked for.
    const IdcardResult missing = Verify({"--column", "身份证号", "--header"}, "姓名,号码\nx,1\n");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("no column named '身份证号'"), std::string::npos) << missing.err;
}

}  // namespace

namespace {

// Rows of a table of some MiB, so that the threads get many blocks: valid and invalid numbers,
// short rows, and names quoted with line breaks and doubled quotes, a long one placed so that
// it spans each multiple of 256 KiB of input (where blocks may be cut).
std::string ThreadedTable(const std::string& lineEnd, char delimiter)
{
    const std::string d(1, delimiter);
    const std::size_t quarter = 256 * 1024;
    std::string table;
    for (int i = 0; i < 60000; ++i) {
        // Ordinary rows are at most 33 bytes long, so they cannot jump over the last 99 bytes
        // before a multiple of 256 KiB. A row started there has over 300 bytes in its quoted
        // field, enough to carry the open quote across the multiple.
        if (table.size() % quarter > quarter - 100)
            table += "\"长" + lineEnd + std::string(300, 'x') + lineEnd + "名\"" + d + "11010519491231002X" + d + "1" + lineEnd;
        switch (i % 7) {
        case 0: table += "\"王" + lineEnd + "五\"" + d + "11010519491231002X" + d + "1"; break;
        // The field holds the delimiter and doubled quotes, and the number has a wrong check
        // character, so this row tests the splitting and the invalid path together.
        case 1: table += "\"a" + d + "\"\"b\"\"\"" + d + "110105194912310021" + d + "2"; break;
        case 2: table += "c"; break;   // no number column
        // Four rows in seven are of this kind. The running number makes them differ, so blocks
        // written in the wrong order would show in the output.
        default: table += "d" + d + "11010519491231002X" + d + std::to_string(i);
        }
        table += lineEnd;
    }
    return table;
}

}  // namespace

TEST(TableColumns, OneThreadAndEightWriteTheSame)
{
    for (const std::string lineEnd : {"\n", "\r\n", "\r"}) {
        for (const char delimiter : {',', ';', '\t', '|'}) {
            const std::string table = ThreadedTable(lineEnd, delimiter);
            // The command line takes the tab by name; the other delimiters are given as
            // themselves.
            const std::string given = delimiter == '\t' ? "tab" : std::string(1, delimiter);
            std::vector<std::vector<std::string>> optionSets = {{"--column", "2", "--delimiter", given}};
            if (delimiter == ',')
                optionSets.push_back({"--column", "2", "--invalid-only"});
            for (const std::vector<std::string>& options : optionSets) {
                std::vector<IdcardResult> results;
                // The results are kept in this order: results[0] is the run on one thread, the
                // measure for results[1] on eight.
                for (const char* threads : {"1", "8"}) {
                    std::vector<std::string> args = {"verify", "--threads", threads};
                    args.insert(args.end(), options.begin(), options.end());
                    results.push_back(RunIdcard(args, table));
                }
                SCOPED_TRACE(given + " " + std::to_string(options.size()) + " " + std::to_string(lineEnd.size()));
                // The table holds wrong check characters and short rows, so 1 is the right status.
                // Checking it on one run is enough, as the next line compares the other.
                EXPECT_EQ(results[0].status, 1);
                EXPECT_EQ(results[1].status, results[0].status);
                // Compared whole: a diff of megabytes would take minutes to print.
                EXPECT_TRUE(results[1].out == results[0].out);
                EXPECT_EQ(results[1].err, results[0].err);
                // Every row goes out, with its line end.
                if (options.size() == 4) {
                    // Four options mean the run without --invalid-only, which drops rows. Counting
                    // the last byte of the line end counts CR LF once. Breaks inside quoted fields
                    // count on both sides, and the answer columns add none.
                    EXPECT_EQ(std::count(results[0].out.begin(), results[0].out.end(), lineEnd.back()),
                              std::count(table.begin(), table.end(), lineEnd.back()));
                }
            }
        }
        const std::string table = ThreadedTable(lineEnd, ',');
        // A quote left open near the end: the rest goes out unchanged on any number of threads.
        std::string broken = table + "\"open,1" + lineEnd;
        // Taken alone, these rows are valid. After the open quote they are part of one unclosed
        // field, so a thread that judged them by themselves would append answers and make the two
        // outputs differ.
        for (int i = 0; i < 100; ++i)
            broken += "d,11010519491231002X" + lineEnd;
        const IdcardResult one = RunIdcard({"verify", "--threads", "1", "--column", "2"}, broken);
        const IdcardResult eight = RunIdcard({"verify", "--threads", "8", "--column", "2"}, broken);
        EXPECT_EQ(one.status, 2);
        EXPECT_TRUE(one.out == eight.out);
        // The messages must agree as well, so what is reported about the unclosed quote may not
        // depend on how the input was shared among threads.
        EXPECT_EQ(one.err, eight.err);
    }
}
