// idcard generate: what is given is kept, what is not is drawn, every number verifies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "RunIdcard.h"
#include "support/RegionFixture.h"

namespace {

// Runs idcard generate and judges the draws by the text it prints. Generate requires exit status 0
// and turns the output lines into Line values through Fields, and a GenerateCase pairs options
// with a predicate for those values. Tests that expect a refusal or compare whole outputs call
// RunIdcard directly, and Numbers reduces such output to its first column for checks of order and
// distinctness. A fixed --seed makes draws repeatable where a test depends on particular ones.
struct Line {
    std::string number, verdict, place, sex, birthday;
};

// Splits at tabs, starting from one empty field so that empty text is handled too. "a\tb" gives
// number "a", verdict "b" and three empty strings.
Line Fields(const std::string& text)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    // Pads a short line and drops columns past the fifth, so the five indexes below exist whatever
    // was printed.
    fields.resize(5);
    return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

// Uses EXPECT because the ASSERT macros need a void function. A failed run is therefore reported
// and the lines it printed are still returned, so a caller that needs a certain number of lines
// has to check the size itself.
std::vector<Line> Generate(const std::vector<std::string>& options)
{
    std::vector<std::string> args = {"generate"};
    args.insert(args.end(), options.begin(), options.end());
    const IdcardResult result = RunIdcard(args);
    EXPECT_EQ(result.status, 0) << result.err;
    std::vector<Line> lines;
    for (const std::string& text : LinesOf(result.out))
        lines.push_back(Fields(text));
    return lines;
}

struct GenerateCase {
    std::vector<std::string> options;
    // Must be true for each generated line, not just for one of them.
    std::function<bool(const Line&)> holds;
};

TEST(GenerateCommand, KeepsWhatIsGiven)
{
    // The returned lambda copies the pointer, not the characters. That works because the prefixes
    // passed in are string literals, which live as long as the program.
    const auto startsWith = [](const char* prefix) {
        return [=](const Line& line) { return line.number.starts_with(prefix); };
    };
    // Birthdays are compared as text, which follows date order because year, month and day have
    // fixed widths. "1999年12月31日" sorts before "2000年", so the upper bounds exclude the whole of
    // the named year.
    const GenerateCase cases[] = {
        {{"--region", "110105", "--birth", "1990-02-03", "--sex", "女"},
         [](const Line& l) {
             // Index 16 is the last digit of the three-digit sequence (indexes 14 to 16), whose
             // parity gives the sex: even for 女, odd for 男.
             return l.number.starts_with("11010519900203") && l.sex == "女" && (l.number[16] - '0') % 2 == 0 &&
                    l.place == "北京 市辖区 朝阳区" && l.birthday == "1990年02月03日";
         }},
        {{"--province", "江苏", "--city", "徐州市", "--county", "鼓楼区"}, startsWith("320302")},
        {{"--province", "江苏", "--county", "鼓楼区"}, startsWith("320106")},   // the first of that name
        {{"--province", "江苏", "--city", "徐州市"}, [](const Line& l) { return l.place.starts_with("江苏 徐州市 "); }},
        {{"--province", "贵州"}, startsWith("52")},
        {{"--province", "重庆", "--sex", "男"}, [](const Line& l) { return l.number.starts_with("50") && l.sex == "男"; }},
        {{"--birth", "2000-02"}, [](const Line& l) { return l.birthday.starts_with("2000年02月"); }},
        {{"--birth", "2000-2-9"}, [](const Line& l) { return l.birthday == "2000年02月09日"; }},
        {{"--birth", "1999", "--length", "15"},
         [](const Line& l) { return l.number.size() == 15 && l.birthday.starts_with("1999年"); }},
        {{"--length", "15"},
         [](const Line& l) { return l.number.size() == 15 && l.birthday >= "1950年" && l.birthday < "2000年"; }},
        {{}, [](const Line& l) { return l.number.size() == 18 && l.birthday >= "1950年" && l.birthday < "2050年"; }},
    };
    for (const GenerateCase& c : cases) {
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--count", "200", "--seed", "42"});
        const std::vector<Line> lines = Generate(options);
        // Without this, a run that printed nothing would pass, since the loop below would have no
        // line to check.
        ASSERT_EQ(lines.size(), 200u);
        for (const Line& line : lines) {
            EXPECT_EQ(line.verdict, "valid") << line.number;
            EXPECT_TRUE(c.holds(line)) << line.number << " " << line.place << " " << line.birthday;
        }
    }
}

TEST(GenerateCommand, SeedRepeatsTheRun)
{
    const std::vector<std::string> args = {"generate", "--count", "50", "--seed", "7"};
    const IdcardResult first = RunIdcard(args);
    EXPECT_EQ(RunIdcard(args).out, first.out);
    EXPECT_NE(RunIdcard({"generate", "--count", "50", "--seed", "8"}).out, first.out);
    // Unseeded runs have to differ from each other; with 50 draws an accidental match is out of
    // the question in practice.
    EXPECT_NE(RunIdcard({"generate", "--count", "50"}).out, RunIdcard({"generate", "--count", "50"}).out);
}

TEST(GenerateCommand, EveryNumberVerifies)
{
    // Sends generated numbers back through verify for both lengths, so generator and checker have
    // to agree on validity and also on place, sex and birthday.
    for (const char* length : {"18", "15"}) {
        const IdcardResult generated =
            RunIdcard({"generate", "--count", "5000", "--seed", "1", "--length", length});
        ASSERT_EQ(generated.status, 0);
        std::string numbers;
        std::set<std::string> regions;
        for (const std::string& line : LinesOf(generated.out)) {
            numbers += Fields(line).number + "\n";
            // The region code is the first six characters in both the 18-digit and the 15-digit
            // form.
            regions.insert(line.substr(0, 6));
        }
        // verify prints a valid number exactly as generate does.
        const IdcardResult verified = RunIdcard({"verify"}, numbers);
        EXPECT_EQ(verified.status, 0);
        // Comparing inside EXPECT_TRUE keeps a mismatch from printing two texts of 5000 lines.
        EXPECT_TRUE(verified.out == generated.out);
        EXPECT_GT(regions.size(), 1000u);   // drawn across the counties of all provinces
        // And in JSON, for distinct numbers too.
        const IdcardResult json =
            RunIdcard({"generate", "--count", "2000", "--seed", "2", "--length", length, "--unique", "--json"});
        ASSERT_EQ(json.status, 0);
        std::string jsonNumbers;
        // The number starts at offset 11, right after the eleven characters {"number":" that open
        // the line, and runs for 18 or 15 characters.
        for (const std::string& line : LinesOf(json.out))
            jsonNumbers += line.substr(11, std::string_view(length) == "18" ? 18 : 15) + "\n";
        EXPECT_TRUE(RunIdcard({"verify", "--json"}, jsonNumbers).out == json.out);
    }
}

TEST(GenerateCommand, DrawsOnlyWhatTheCascadeLists)
{
    RegionFixtureDir fixture;
    // 110199 stands before its city and belongs to none listed: the cascade never offers it.
    fixture.writeProvince("北京", {"110199 孤县", "1101 市辖区", "110101 东城区", "110102 西城区"});
    IdcardRun run;
    run.args = {"generate", "--count", "300", "--seed", "3"};
    run.workingDir = fixture.root();
    const IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.status, 0);
    std::set<std::string> regions;
    for (const std::string& line : LinesOf(result.out))
        regions.insert(line.substr(0, 6));
    // Equality checks both directions: 110199 must not turn up, and 300 draws must reach both
    // listed counties.
    EXPECT_EQ(regions, (std::set<std::string>{"110101", "110102"}));
}

// Keeps order and duplicates, which the callers rely on when they compare the vector's size with
// that of a set built from it. It expects tab-separated output; a CSV or JSON line has no tabs and
// would come back whole.
std::vector<std::string> Numbers(const std::string& out)
{
    std::vector<std::string> numbers;
    for (const std::string& line : LinesOf(out))
        numbers.push_back(Fields(line).number);
    return numbers;
}

// Asks for exactly as many distinct numbers as the options allow, then for one more. The first
// request succeeds only if the generator can reach the last unused number, and the second has to
// be refused before anything is printed.
TEST(GenerateCommand, UniqueFillsTheWholeSpaceAndNoMore)
{
    // One county, one date, one sex: the 450 even sequences 100-998. One county and the 31 days
    // of a month, either sex: 31 x 900.
    const std::pair<std::vector<std::string>, unsigned> spaces[] = {
        {{"--region", "110105", "--birth", "1990-01-01", "--sex", "女"}, 450},
        {{"--region", "110105", "--birth", "1990-01", "--length", "15"}, 31 * 900},
    };
    for (const auto& [options, size] : spaces) {
        std::vector<std::string> args = {"generate", "--unique", "--seed", "1"};
        args.insert(args.end(), options.begin(), options.end());
        // The count goes last so that args.back() can be replaced for the second request.
        args.push_back("--count");
        args.push_back(std::to_string(size));
        const IdcardResult all = RunIdcard(args);
        ASSERT_EQ(all.status, 0) << all.err;
        const std::vector<std::string> numbers = Numbers(all.out);
        EXPECT_EQ(numbers.size(), size);
        // The set drops duplicates, so equal sizes mean that no number was repeated.
        EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), size);
        // Both forms are checked for year and month "9001". The 18-digit form has a four-digit
        // year at index 6, so its last two digits start at 8; the 15-digit form has a two-digit
        // year at 6.
        for (const std::string& number : numbers)
            EXPECT_TRUE(number.starts_with("110105") && number.substr(number.size() == 15 ? 6 : 8, 4) == "9001") << number;

        // One past the space: 451 for the first case, 27901 for the second.
        args.back() = std::to_string(size + 1);
        const IdcardResult over = RunIdcard(args);
        EXPECT_EQ(over.status, 2);
        EXPECT_EQ(over.out, "");
        EXPECT_NE(over.err.find("more distinct numbers than exist"), std::string::npos) << over.err;
        EXPECT_NE(over.err.find("= " + std::to_string(size)), std::string::npos) << over.err;
    }
    // F is accepted for 女 and leads to the same 450 numbers.
    const IdcardResult female = RunIdcard(
        {"generate", "--unique", "--region", "110105", "--birth", "1990-01-01", "--sex", "F", "--count", "450"});
    std::set<int> sequences;
    for (const std::string& number : Numbers(female.out))
        sequences.insert(std::stoi(number.substr(14, 3)));
    // 450 distinct even values between 100 and 998 can only be the complete set, since (998 - 100)
    // / 2 + 1 = 450. The four checks together therefore prove that no sequence was left out.
    EXPECT_EQ(sequences.size(), 450u);
    EXPECT_EQ(*sequences.begin(), 100);
    EXPECT_EQ(*sequences.rbegin(), 998);
    EXPECT_TRUE(std::all_of(sequences.begin(), sequences.end(), [](int s) { return s % 2 == 0; }));
}

// Repeats the seed checks with --unique, where avoiding duplicates must not make the result depend
// on anything but the seed.
TEST(GenerateCommand, UniqueSeedRepeatsTheRun)
{
    const std::vector<std::string> args = {"generate", "--unique", "--count", "3000", "--seed", "11"};
    const IdcardResult first = RunIdcard(args);
    ASSERT_EQ(first.status, 0);
    EXPECT_EQ(RunIdcard(args).out, first.out);
    EXPECT_NE(RunIdcard({"generate", "--unique", "--count", "3000", "--seed", "12"}).out, first.out);
    const std::vector<std::string> numbers = Numbers(first.out);
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), 3000u);
}

TEST(GenerateCommand, AllListsEveryNumberInOrder)
{
    RegionFixtureDir fixture;
    // Listed out of code order: --all orders by code.
    fixture.writeProvince("北京", {"1101 市辖区", "110102 西城区", "110101 东城区"});
    IdcardRun run;
    run.workingDir = fixture.root();
    // Born in February 2000 and 25 on 2025-02-02: the 1st and the 2nd.
    run.args = {"generate", "--all", "--birth", "2000-02", "--age", "25", "--on", "2025-02-02", "--sex", "男"};
    const IdcardResult all = RunIdcard(run);
    ASSERT_EQ(all.status, 0) << all.err;
    const std::vector<std::string> numbers = Numbers(all.out);
    // Two counties, two birth dates and the 450 odd sequences 101 to 999 make 1800 numbers.
    // Stopping here on a wrong count also protects the indexing up to 1799 below.
    ASSERT_EQ(numbers.size(), 2u * 2u * 450u);
    // The sequence changes fastest, then the date, then the county, so a position is county × 900
    // + day × 450 + (sequence - 101) / 2. Sequence 999 on the first day is (999 - 101) / 2 = 449,
    // and position 900 opens the second county.
    const std::pair<std::size_t, const char*> expected[] = {
        {0, "110101200002011015"},    {1, "110101200002011031"},    {449, "11010120000201999X"},
        {450, "110101200002021010"},  {900, "110102200002011011"},  {1799, "110102200002029991"},
    };
    for (const auto& [position, number] : expected)
        EXPECT_EQ(numbers[position], number) << position;
    // Text order equals code, date and sequence order because the parts have fixed widths.
    // is_sorted accepts equal neighbours, so the distinctness check that follows is needed as
    // well.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
    EXPECT_EQ(std::set<std::string>(numbers.begin(), numbers.end()).size(), numbers.size());
    EXPECT_EQ(LinesOf(all.out).front(), "110101200002011015\tvalid\t北京 市辖区 东城区\t男\t2000年02月01日");

    // --count takes the first of them; more than there are gives them all.
    run.args.insert(run.args.end(), {"--count", "3"});
    EXPECT_EQ(Numbers(RunIdcard(run).out), std::vector<std::string>(numbers.begin(), numbers.begin() + 3));
    // The last argument is still the value of --count. 5000 exceeds the 1800 that exist, and with
    // --all that is no error, unlike with --unique.
    run.args.back() = "5000";
    EXPECT_EQ(RunIdcard(run).out, all.out);

    // Everything in the region data is too much without --count.
    const IdcardResult refused = RunIdcard({"generate", "--all"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("more than 10000000"), std::string::npos) << refused.err;
    // The same request becomes acceptable once --count bounds it.
    EXPECT_EQ(Numbers(RunIdcard({"generate", "--all", "--count", "2"}).out).size(), 2u);
}

TEST(GenerateCommand, AgeOnADay)
{
    struct AgeCase {
        const char* birth;
        const char* age;
        const char* on;
        // Whether someone born on birth has an age within the range on the given day.
        bool possible;
    };
    // A range is met if the one age that the birth date gives lies inside it. Born 2000-02-29, a
    // person is still 27 on 2028-02-28, which 26-27 includes, and turns 28 the next day because
    // 2028 has a 29 February.
    const AgeCase cases[] = {
        {"2000-06-15", "26", "2026-06-14", false},   // the day before the birthday: still 25
        {"2000-06-15", "26", "2026-06-15", true},
        {"2000-06-15", "26", "2026-06-16", true},
        {"2000-06-15", "0-25", "2026-06-14", true},
        {"2000-06-15", "0-25", "2026-06-15", false},
        {"2000-02-29", "26", "2026-02-28", false},   // 29 February: a year older on 1 March
        {"2000-02-29", "26", "2026-03-01", true},
        {"2000-02-29", "28", "2028-02-29", true},
        {"2000-02-29", "26-27", "2028-02-28", true},
    };
    for (const AgeCase& c : cases) {
        const IdcardResult result =
            RunIdcard({"generate", "--birth", c.birth, "--age", c.age, "--on", c.on, "--count", "3", "--seed", "1"});
        // An impossible age is a usage error with no output. A possible one yields three lines
        // from a single birth date, since without --unique the date may repeat freely.
        EXPECT_EQ(result.status, c.possible ? 0 : 2) << c.birth << " " << c.age << " " << c.on << result.err;
        EXPECT_EQ(LinesOf(result.out).size(), c.possible ? 3u : 0u);
        if (!c.possible) {
            EXPECT_NE(result.err.find("no birth date gives an age of"), std::string::npos) << result.err;
        }
    }

    // Ages alone span the years they need, beyond the default 1950-2049, with every other choice.
    const GenerateCase ranges[] = {
        {{"--age", "0-17", "--on", "2026-06-15"},
         [](const Line& l) { return l.birthday >= "2008年06月16日" && l.birthday <= "2026年06月15日"; }},
        {{"--age", "90-100", "--on", "2026-01-01", "--province", "江苏", "--sex", "女"},
         [](const Line& l) {
             // Someone aged 90 on 2026-01-01 was born on 1936-01-01 at the latest. Someone born on
             // 1925-01-01 would already be 101, so the earliest date is one day later.
             return l.birthday >= "1925年01月02日" && l.birthday <= "1936年01月01日" && l.sex == "女" &&
                    l.number.starts_with("32");
         }},
        {{"--age", "60-80", "--on", "2026-01-01", "--length", "15"},
         [](const Line& l) { return l.number.size() == 15 && l.birthday >= "1945年" && l.birthday <= "1966年01月01日"; }},
        {{"--age", "30-40", "--on", "2026-01-01", "--birth", "1990"},
         [](const Line& l) { return l.birthday.starts_with("1990年"); }},
    };
    for (const GenerateCase& c : ranges) {
        std::vector<std::string> options = c.options;
        // --unique makes the 300 lines distinct, so the predicates are tested on different numbers
        // rather than on repeats.
        options.insert(options.end(), {"--count", "300", "--seed", "5", "--unique"});
        // A refused request would leave this loop empty, but Generate reports its exit status as a
        // failure.
        for (const Line& line : Generate(options))
            EXPECT_TRUE(c.holds(line)) << line.number << " " << line.birthday;
    }
}

TEST(GenerateCommand, CsvHasAHeaderAndTheFields)
{
    const IdcardResult csv =
        RunIdcard({"generate", "--csv", "--region", "110105", "--birth", "1990-02-03", "--count", "20", "--seed", "4"});
    ASSERT_EQ(csv.status, 0);
    const IdcardResult tsv =
        RunIdcard({"generate", "--region", "110105", "--birth", "1990-02-03", "--count", "20", "--seed", "4"});
    std::vector<std::string> lines = LinesOf(csv.out);
    // The header and 20 rows.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "number,verdict,place,sex,birthday");
    // The same draws as the tab-separated run, with commas between the fields.
    const std::vector<std::string> tabbed = LinesOf(tsv.out);
    // Row i of the tabbed output is line i + 1 here because of the header. Swapping tabs for
    // commas is enough since none of these fields needs quoting.
    for (std::size_t i = 0; i < tabbed.size(); ++i) {
        std::string expected = tabbed[i];
        std::replace(expected.begin(), expected.end(), '\t', ',');
        EXPECT_EQ(lines[i + 1], expected);
    }
}

TEST(GenerateCommand, BadRequests)
{
    // Each entry holds the options and a part of the message they must produce. For example, age
    // 200 on 1990-01-01 needs a birth between 1789-01-02 and 1790-01-01, before the earliest year
    // 1800, and the --unique case spells out its product 1 × 1 × 450.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--length", "16"}, "--length is 15 or 18"},
        {{"--length", "15", "--birth", "2001"}, "1900s only"},
        {{"--length", "15", "--birth", "1899-12-31"}, "1900s only"},
        {{"--birth", "1990-13"}, "not a real date"},
        {{"--birth", "1990-02-30"}, "not a real date"},
        {{"--birth", "90"}, "not a date"},
        {{"--birth", "19900"}, "not a date"},
        {{"--birth", "1990-"}, "not a date"},
        {{"--birth", "1990--01"}, "not a date"},
        {{"--birth", "1990-001"}, "not a date"},
        {{"--birth", "1990-01-01-01"}, "not a date"},
        {{"--birth", "1990-01-"}, "not a date"},
        {{"--birth", "-1990"}, "not a date"},
        {{"--birth", "1990-+1"}, "not a date"},
        {{"--birth", "１９９０"}, "not a date"},
        {{"--sex", "x"}, "--sex is 男 or 女"},
        {{"--count", "0"}, "--count is a whole number"},
        {{"--age", "18-"}, "--age is MIN-MAX or N"},
        {{"--age", "30-20"}, "--age is MIN-MAX or N"},
        {{"--age", "201"}, "--age is MIN-MAX or N"},
        {{"--on", "2020-01-01"}, "--on gives the day of the ages of --age, and needs it"},
        {{"--age", "18", "--on", "2020-02-30"}, "--on '2020-02-30' is not a real date"},
        {{"--age", "18", "--on", "2020-2-3"}, "is not a real date YYYY-MM-DD"},
        {{"--age", "18", "--on", "2020-01-01", "--birth", "2010"}, "no birth date gives an age of 18 on 2020-01-01"},
        {{"--age", "10", "--length", "15"}, "within the birth years 1900 to 1999"},
        {{"--age", "200", "--on", "1990-01-01"}, "within the birth years 1800"},
        {{"--unique", "--region", "110105", "--birth", "1990-01-01", "--sex", "女", "--count", "2000"},
         "more distinct numbers than exist: 1 county × 1 birth date × 450 sequences = 450"},
        {{"--count", "-1"}, "--count is a whole number"},
        {{"--seed", "abc"}, "--seed is a whole number"},
        {{"--region", "110105", "--province", "北京"}, "--region names the county alone"},
        {{"--city", "南京市"}, "need --province"},
        {{"--region", "999999"}, "not the six-digit code of a county"},
        {{"--region", "1101"}, "not the six-digit code of a county"},
        {{"--province", "火星"}, "not a province name"},
        {{"--province", "江苏", "--city", "火星"}, "has no city '火星'"},
        {{"--province", "江苏", "--city", "南京市", "--county", "云龙区"}, "has no county '云龙区'"},
        {{"extra"}, "unexpected argument 'extra'"},
    };
    for (const auto& [options, message] : cases) {
        std::vector<std::string> args = {"generate"};
        args.insert(args.end(), options.begin(), options.end());
        const IdcardResult result = RunIdcard(args);
        // A bad request exits with 2 and leaves standard output empty, so a script reading it gets
        // no partial list.
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(result.out, "") << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

}  // namespace
