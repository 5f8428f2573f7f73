// The index gives exactly what LookupRegionNameIn gives, on odd files and on the real data.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionIndex.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace fs = std::filesystem;

namespace {

// Reads every province file now: one question per province reads its file.
void ReadEveryProvince(const RegionIndex& index)
{
    for (const ProvinceEntry& province : Provinces)
        index.HasPlace(province.code);
}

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

// Whether a line of the number's province file has the number's first six characters as code.
bool HasCountyLine(const std::string& dir, const std::string& number)
{
    const std::string province = ProvinceNameOfCode(number.substr(0, 2));
    if (number.size() < 6 || province.empty())
        return false;
    bool found = false;
    ReadRegionLines(RegionFileIn(dir, province), [&](const RegionLine& line) {
        found = line.code == number.substr(0, 6);
        return found;
    });
    return found;
}

void ExpectSameAnswers(const RegionIndex& index, const std::string& dir, const std::vector<std::string>& codes)
{
    for (const std::string& code : codes) {
        // As the prefix of a longer number, and alone.
        for (const std::string& number : {code, code + "19491231002X"}) {
            const std::string expected = LookupRegionNameIn(dir, number);
            ASSERT_EQ(index.Lookup(number), expected) << "number '" << number << "'";
            ASSERT_EQ(index.HasPlace(number), !expected.empty()) << "number '" << number << "'";
            ASSERT_EQ(index.HasCounty(number), HasCountyLine(dir, number)) << "number '" << number << "'";
        }
        // A city or province prefix stands for a number whose county is not in the file.
        if (code.size() == 2 || code.size() == 4) {
            ASSERT_EQ(index.PrefixPlace(code), LookupRegionNameIn(dir, code + "\x01\x01")) << "prefix " << code;
        }
    }
}

// The index read whole at once, and one that reads each file on first use, asked in a
// shuffled order so that any province may come first.
void ExpectSameAnswers(const std::string& dir, const std::set<std::string>& codeSet)
{
    std::vector<std::string> codes(codeSet.begin(), codeSet.end());
    RegionIndex whole;
    whole.Load(dir);
    ReadEveryProvince(whole);
    ExpectSameAnswers(whole, dir, codes);

    std::shuffle(codes.begin(), codes.end(), std::mt19937(11));
    RegionIndex lazy;
    lazy.Load(dir);
    ExpectSameAnswers(lazy, dir, codes);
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

TEST_F(RegionIndexTest, SameAsLookupOnHostileFiles)
{
    // Hundreds of city lines of one code, before and between their counties.
    std::vector<std::string> beijing;
    for (int i = 0; i < 300; ++i)
        beijing.push_back("1101 城" + std::to_string(i));
    for (int i = 0; i < 100; ++i) {
        const std::string two = (i < 10 ? "0" : "") + std::to_string(i);
        beijing.push_back("1101" + two + " 县" + two);
        beijing.push_back(i % 10 == 0 ? "1101 又一城" + two : "1102" + two + " 别县" + two);
    }
    fixture.writeProvince("北京", beijing);

    // Lines at and over the length limit, with LF and CR LF, a megabyte line, NUL bytes.
    const std::size_t limit = MaxRegionLineBytes;
    std::string hebei = "1301 " + std::string(limit - 5, 'a') + "\n" +       // exactly the limit: read
                        "1302 " + std::string(limit - 4, 'b') + "\n" +       // one byte over: skipped
                        "1303 " + std::string(limit - 5, 'c') + "\r\n" +    // the limit and CR LF: read
                        "1304 " + std::string(limit - 4, 'd') + "\r\n" +    // over, and CR LF: skipped
                        "130101 " + std::string(1 << 20, 'e') + "\n" +       // a megabyte: skipped
                        "130101 石\n130201 长\n1302 唐\n130202 \0路\n13\0" + "2 x\n130203";
    fixture.writeProvinceBytes("河北", hebei);

    // Arbitrary bytes with a few lines of the province's codes in between.
    std::mt19937 random(3);
    std::string bytes;
    for (int i = 0; i < 8192; ++i)
        bytes.push_back(i % 500 == 0 ? '\n' : static_cast<char>(random()));
    for (std::size_t at = 100; at < bytes.size(); at += 700)
        bytes.insert(at, "\n1401 " + std::to_string(at) + "\n1401" + std::to_string(at % 100) + " x\n");
    fixture.writeProvinceBytes("山西", bytes);

    // Not regular files, and a file that ends inside a double-byte character.
    ASSERT_EQ(::mkfifo(RegionFileIn(fixture.dataDir(), "天津").c_str(), 0600), 0);
    fs::create_symlink("nowhere.kov", fs::path(RegionFileIn(fixture.dataDir(), "辽宁")));
    fixture.writeProvinceBytes("吉林", "2201 \xb3\xa4\n220102 \xb3");

    std::set<std::string> codes = CodesAndPrefixes(fixture.dataDir());
    codes.merge(CodesNotThere());
    ExpectSameAnswers(fixture.dataDir(), codes);
}

TEST_F(RegionIndexTest, NamesEveryFileThatCannotBeRead)
{
    const std::string dir = fixture.dataDir();
    fixture.writeProvince("北京", {"1101 市辖区", "110101 东城区"});
    fixture.writeProvince("河北", {"1301 石家庄市", "130102 长安区"});
    ASSERT_EQ(::mkfifo(RegionFileIn(dir, "天津").c_str(), 0600), 0);
    fs::create_directories(fs::path(RegionFileIn(dir, "山西")));
    fs::create_symlink("nowhere.kov", fs::path(RegionFileIn(dir, "辽宁")));            // dangling
    fs::create_symlink("吉林.kov", fs::path(RegionFileIn(dir, "吉林")));                // a loop
    std::multiset<std::string> reported;
    RegionIndex index;
    index.Load(dir, [&](const std::string& path, const std::string& reason) {
        EXPECT_FALSE(reason.empty()) << path;
        reported.insert(path);
    });
    EXPECT_EQ(index.OpenedFiles(), 2u);
    // 河北 turns into a directory before its first use: told then.
    fs::remove(fs::path(RegionFileIn(dir, "河北")));
    fs::create_directories(fs::path(RegionFileIn(dir, "河北")));
    for (int twice = 0; twice < 2; ++twice) {
        ReadEveryProvince(index);
        EXPECT_EQ(index.Lookup("110101"), "北京 市辖区 东城区");
        EXPECT_EQ(index.Lookup("130102"), "");
        EXPECT_EQ(index.Lookup("120101"), "");
        EXPECT_FALSE(index.HasPlace("140101"));
    }
    const std::multiset<std::string> expected = {RegionFileIn(dir, "天津"), RegionFileIn(dir, "山西"),
                                                 RegionFileIn(dir, "辽宁"), RegionFileIn(dir, "吉林"),
                                                 RegionFileIn(dir, "河北")};
    EXPECT_EQ(reported, expected);
}

TEST_F(RegionIndexTest, ReadsEachFileOnFirstUse)
{
    fixture.writeProvince("北京", {"1101 市辖区", "110101 东城区"});
    fixture.writeProvince("河北", {"1301 石家庄市", "130102 长安区"});
    RegionIndex index;
    index.Load(fixture.dataDir());
    EXPECT_EQ(index.Lookup("110101"), "北京 市辖区 东城区");
    // 河北 has not been read: what it holds when first asked is what counts; 北京 stays as read.
    fixture.writeProvince("河北", {"1301 石家庄", "130102 新区"});
    fixture.writeProvince("北京", {"1101 变了", "110101 变了"});
    EXPECT_EQ(index.Lookup("130102"), "河北 石家庄 新区");
    EXPECT_EQ(index.Lookup("110101"), "北京 市辖区 东城区");
}

TEST_F(RegionIndexTest, SameAnswersFromSeveralThreads)
{
    const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    const std::set<std::string> codeSet = CodesAndPrefixes(dir);
    const std::vector<std::string> codes(codeSet.begin(), codeSet.end());
    RegionIndex whole;
    whole.Load(dir);
    ReadEveryProvince(whole);
    RegionIndex lazy;
    lazy.Load(dir);
    std::vector<std::string> answers[4];
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            std::string place;
            for (std::size_t i = 0; i < codes.size(); ++i) {
                lazy.Lookup(codes[(i + t * codes.size() / 4) % codes.size()], place);
                answers[t].push_back(place);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (std::size_t t = 0; t < 4; ++t)
        for (std::size_t i = 0; i < codes.size(); ++i)
            ASSERT_EQ(answers[t][i], whole.Lookup(codes[(i + t * codes.size() / 4) % codes.size()]));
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
