// The index gives exactly what LookupRegionNameIn gives, on odd files and on the real data.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "region/ProvinceTable.h"
#include "region/RegionFile.h"
#include "region/RegionIndex.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace fs = std::filesystem;

namespace {

// Every line code of every province file in dir, with each of its prefixes.
std::set<std::string> CodesAndPrefixes(const std::string& dir)
{
    std::set<std::string> codes;
    for (const ProvinceEntry& province : Provinces)
        ReadRegionLines(RegionFileIn(dir, province.name), [&](const RegionLine& line) {
            for (std::size_t length = 0; length <= line.code.size(); ++length)
                codes.insert(line.code.substr(0, length));
            return false;
        });
    return codes;
}

// Codes that no file has: every two-digit province with made-up cities and counties,
// random six-digit codes, non-digits.
std::set<std::string> CodesNotThere()
{
    std::set<std::string> codes = {"", "1", "x", "1x", "11x", "11\xff", "110", "11010", "110101x", "11 01"};
    std::mt19937 random(7);
    for (int province = 0; province < 100; ++province) {
        const std::string two = (province < 10 ? "0" : "") + std::to_string(province);
        codes.insert(two);
        codes.insert(two + "99");
        codes.insert(two + "9999");
        codes.insert(two + "01" + "98");
    }
    for (int i = 0; i < 3000; ++i)
        codes.insert(std::to_string(100000 + random() % 900000));
    return codes;
}

void ExpectSameAnswers(const std::string& dir, const std::set<std::string>& codes)
{
    RegionIndex index;
    index.Load(dir);
    for (const std::string& code : codes) {
        // As the prefix of a longer number, and alone.
        for (const std::string& number : {code, code + "19491231002X"}) {
            const std::string expected = LookupRegionNameIn(dir, number);
            ASSERT_EQ(index.Lookup(number), expected) << "number '" << number << "'";
            ASSERT_EQ(index.HasPlace(number), !expected.empty()) << "number '" << number << "'";
        }
        // A city or province prefix stands for a number whose county is not in the file.
        if (code.size() == 2 || code.size() == 4) {
            ASSERT_EQ(index.PrefixPlace(code), LookupRegionNameIn(dir, code + "\x01\x01")) << "prefix " << code;
        }
    }
}

class RegionIndexTest : public testing::Test {
protected:
    void SetUp() override { FillProvinceTable(); }
    RegionFixtureDir fixture;
};

TEST_F(RegionIndexTest, SameAsLookupOnOddFiles)
{
    fixture.writeProvince("北京", {"1101 市辖区", "110101 东城区", "110102 西城区", "110101 重复的", "1102 县",
                                   "110228 密云县", "1101 又一个市辖区", "110105 朝阳区"});
    fixture.writeProvince("河北", {"130102 长安区", "1301 石家庄市", "130102 另一个", "1302 唐山市 ",
                                   "130202  路南区", "1302 唐山二", "130203 路北 区", "13 整省", "130 三位",
                                   "13020 五位", "1302021 七位", "12 别省的", "ab01 字母", "13ab 字母市",
                                   "13ab01 字母县", "    ", "", "1303", "1304   ", "1305\t名", " 无码"});
    fixture.writeProvince("天津", {"1201 市辖区", "120101 和平区"}, "\r\n");
    fixture.writeProvinceBytes("辽宁", "2101 \xff\xfe\n210101 \x81\n210102 \xe4\xb8\xad");
    fs::create_directories(fs::path(RegionFileIn(fixture.dataDir(), "山西")));   // not a regular file

    std::set<std::string> codes = CodesAndPrefixes(fixture.dataDir());
    codes.merge(CodesNotThere());
    ExpectSameAnswers(fixture.dataDir(), codes);
}

TEST_F(RegionIndexTest, SameAsLookupOnTheRegionData)
{
    const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    std::set<std::string> codes = CodesAndPrefixes(dir);
    ASSERT_GT(codes.size(), 3000u);
    codes.merge(CodesNotThere());
    ExpectSameAnswers(dir, codes);
}

TEST_F(RegionIndexTest, MissingDirectoryGivesNothing)
{
    RegionIndex index;
    index.Load(fixture.dataDir() + "missing/");
    EXPECT_EQ(index.OpenedFiles(), 0u);
    EXPECT_EQ(index.Lookup("110101"), "");
    EXPECT_FALSE(index.HasPlace("110101"));
}

}  // namespace
