// The verdict-only path gives exactly the verdict and reason of the full path, on numbers of
// every code of the region data and on bad lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "support/RegionFixture.h"
#include "velmora/validate/RegionPresence.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

namespace {

// The 18- and 15-character numbers of a region code (padded or cut to six characters), with a
// real date and the right check character.
std::vector<std::string> NumbersOf(const std::string& code)
{
    const std::string region = (code + "000000").substr(0, 6);
    std::string longForm = region + "19900228123";
    longForm.push_back(CheckCharOf(longForm));
    return {longForm, region + "900228123"};
}

// Every line code of the region files of dir.
std::set<std::string> CodesIn(const std::string& dir)
{
    std::set<std::string> codes;
    for (const ProvinceEntry& province : Provinces)
        ReadRegionLines(RegionFileIn(dir, province.name), [&](const RegionLine& line) {
            codes.insert(line.code);
            return false;
        });
    return codes;
}

// Every two-digit code, known province or not, with a made-up county.
std::set<std::string> EveryProvinceCode()
{
    std::set<std::string> codes;
    for (int code = 0; code < 100; ++code)
        codes.insert(std::to_string(code / 10) + std::to_string(code % 10) + "9898");
    return codes;
}

// Lines that fail, one per way of failing, and lines that pass only once trimmed.
const std::vector<std::string> BadLines = {
    "", " ", "\t\r\n", "1", "11010519491231002", "11010519491231002X1", "1101051949123100", "11010549123100",
    "1101054912310021",
    "11010519491231002x", "110105194912310021", " 11010519491231002X ", "\t11010519491231002X\r",
    "110105 19491231002X", "11010519491231A02X", "1101051949123100XX", "X10105194912310020",
    "11010549123100A", "11010549123100X", "-10105491231002", "+1010519491231002X",
    "11010519491301002X", "110105194900310020", "110105194912000020", "110105199902291234",
    "110105190002291234", "110105200002300000", "110105194904310020", "110105000229123", "110105491331002",
    "810101199001011232", "000000199001011232", "990101900101123",
    "北京北京北京北京北京", "身份证号码身份证号码", "身份证号码身份证号", "１１０１０５１９４９１",
    "11010519491231002\xff", "\xff\xfe\xfd\xfc\xfb\xfa\xf9\xf8\xf7\xf6\xf5\xf4\xf3\xf2\xf1",
    std::string("1101051949\0" "1231002X", 18), std::string(70000, '1'),
};

// Compares the two paths on numbers under the rules; gives how many were valid.
std::size_t ExpectSameVerdicts(const RegionRules& rules, const std::vector<std::string>& numbers)
{
    const RegionPresence presence(rules);
    const PlaceLookup lookup = rules.Lookup();
    std::size_t valid = 0;
    // Twice, so that the kept answers of the widened rules are asked too.
    for (int round = 0; round < 2; ++round) {
        for (const std::string& number : numbers) {
            VerifyResult full;
            VerifyNumber(number, lookup, full);
            const Verdict verdict = JudgeNumber(number, presence);
            EXPECT_EQ(verdict.reason, full.reason) << "'" << number << "'";
            EXPECT_EQ(verdict.message, full.message) << "'" << number << "'";
            EXPECT_EQ(verdict.expectedCheck, full.expectedCheck) << "'" << number << "'";
            valid += round == 0 && full.valid();
        }
    }
    return valid;
}

std::vector<std::string> NumbersOfCodes(const std::set<std::string>& codes)
{
    std::vector<std::string> numbers;
    for (const std::string& code : codes)
        for (const std::string& number : NumbersOf(code))
            numbers.push_back(number);
    return numbers;
}

class VerdictOnlyTest : public testing::Test {
protected:
    void SetUp() override { FillProvinceTable(); }
    const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
};

TEST_F(VerdictOnlyTest, SameAsFullPathOnEveryCodeOfTheRegionData)
{
    std::set<std::string> codes = CodesIn(dir);
    ASSERT_GT(codes.size(), 3000u);
    codes.merge(EveryProvinceCode());
    std::vector<std::string> numbers = NumbersOfCodes(codes);
    numbers.insert(numbers.end(), BadLines.begin(), BadLines.end());
    RegionIndex index;
    index.Load(dir);
    // Both forms of every code of the 32 provinces.
    EXPECT_GT(ExpectSameVerdicts(RegionRules(index, {}), numbers), 2 * 3000u);
}

TEST_F(VerdictOnlyTest, SameAsFullPathUnderWidenedRules)
{
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(dir), error)) << error;
    std::set<std::string> codes = CodesIn(dir);
    for (const std::string& code : history.Codes())
        codes.insert(code);
    codes.merge(EveryProvinceCode());
    codes.insert({"810000", "820000", "830000", "810100"});
    std::vector<std::string> numbers = NumbersOfCodes(codes);
    numbers.insert(numbers.end(), BadLines.begin(), BadLines.end());
    RegionIndex index;
    index.Load(dir);
    for (const RegionOptions options :
         {RegionOptions{&history, false}, RegionOptions{nullptr, true}, RegionOptions{&history, true}}) {
        EXPECT_GT(ExpectSameVerdicts(RegionRules(index, options), numbers), 2 * 3000u);
    }
}

TEST_F(VerdictOnlyTest, SameAsFullPathWhenProvinceFilesAreMissing)
{
    RegionFixtureDir fixture;
    fixture.writeProvince("北京", {"1101 市辖区", "110105 朝阳区"});
    fixture.writeProvinceBytes("河北", "");
    std::filesystem::create_directories(std::filesystem::path(RegionFileIn(fixture.dataDir(), "山西")));
    std::vector<std::string> numbers = NumbersOfCodes(EveryProvinceCode());
    for (const char* code : {"110105", "1101", "130102", "140101", "120101"})
        for (const std::string& number : NumbersOf(code))
            numbers.push_back(number);
    numbers.insert(numbers.end(), BadLines.begin(), BadLines.end());
    RegionIndex index;
    index.Load(fixture.dataDir());
    // 北京 and 河北 (an empty file still gives the province), not 山西 or 天津.
    EXPECT_GT(ExpectSameVerdicts(RegionRules(index, {}), numbers), 0u);
}

// Texts that do not begin as a number does are asked of the rules.
TEST_F(VerdictOnlyTest, PresenceAnswersAsTheRules)
{
    RegionIndex index;
    index.Load(dir);
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(dir), error)) << error;
    for (const RegionOptions options : {RegionOptions{}, RegionOptions{&history, true}}) {
        const RegionRules rules(index, options);
        const RegionPresence presence(rules);
        for (const char* text : {"", "1", "11", "110105", "1x", "x1", "81", "50", "52", "\xff\xff", "810000"})
            EXPECT_EQ(presence(text), rules.Status(text) != RegionStatus::Unknown) << "'" << text << "'";
    }
}

}  // namespace
