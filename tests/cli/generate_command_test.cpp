// idcard generate: what is given is kept, what is not is drawn, every number verifies.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

#include "RunIdcard.h"
#include "support/RegionFixture.h"

namespace {

struct Line {
    std::string number, verdict, place, sex, birthday;
};

Line Fields(const std::string& text)
{
    std::vector<std::string> fields(1);
    for (char c : text) {
        if (c == '\t')
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    fields.resize(5);
    return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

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
    std::function<bool(const Line&)> holds;
};

TEST(GenerateCommand, KeepsWhatIsGiven)
{
    const auto startsWith = [](const char* prefix) {
        return [=](const Line& line) { return line.number.starts_with(prefix); };
    };
    const GenerateCase cases[] = {
        {{"--region", "110105", "--birth", "1990-02-03", "--sex", "女"},
         [](const Line& l) {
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
    EXPECT_NE(RunIdcard({"generate", "--count", "50"}).out, RunIdcard({"generate", "--count", "50"}).out);
}

TEST(GenerateCommand, EveryNumberVerifies)
{
    for (const char* length : {"18", "15"}) {
        const IdcardResult generated =
            RunIdcard({"generate", "--count", "5000", "--seed", "1", "--length", length});
        ASSERT_EQ(generated.status, 0);
        std::string numbers;
        std::set<std::string> regions;
        for (const std::string& line : LinesOf(generated.out)) {
            numbers += Fields(line).number + "\n";
            regions.insert(line.substr(0, 6));
        }
        // verify prints a valid number exactly as generate does.
        const IdcardResult verified = RunIdcard({"verify"}, numbers);
        EXPECT_EQ(verified.status, 0);
        EXPECT_TRUE(verified.out == generated.out);
        EXPECT_GT(regions.size(), 1000u);   // drawn across the counties of all provinces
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
    EXPECT_EQ(regions, (std::set<std::string>{"110101", "110102"}));
}

TEST(GenerateCommand, BadRequests)
{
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
        EXPECT_EQ(result.status, 2) << message;
        EXPECT_EQ(result.out, "") << message;
        EXPECT_NE(result.err.find(message), std::string::npos) << result.err;
    }
}

}  // namespace
