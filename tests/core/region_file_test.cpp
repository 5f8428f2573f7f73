#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "velmora/region/GbkCodec.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionCascade.h"
#include "velmora/region/RegionFile.h"
#include "support/GbkEncode.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

TEST(SplitRegionLine, Fields)
{
    struct Case {
        std::string line, code, name;
        bool hasName;
    };
    const Case cases[] = {
        {"110101 东城区", "110101", "东城区", true},
        {"110101    东城区", "110101", "东城区", true},          // several spaces separate like one
        {"110101 东 城区  ", "110101", "东 城区  ", true},       // inner and trailing spaces belong to the name
        {"110101\t东城区", "110101\t东城区", "", false},         // a tab does not separate
        {" 东城区", "", "东城区", true},
        {"110101", "110101", "", false},
        {"110101   ", "110101", "", false},
        {"", "", "", false},
    };
    for (const Case& c : cases) {
        const RegionLine line = SplitRegionLine(c.line);
        EXPECT_EQ(line.code, c.code) << c.line;
        EXPECT_EQ(line.name, c.name) << c.line;
        EXPECT_EQ(!line.name.empty(), c.hasName) << c.line;
    }
}

class RegionFileTest : public testing::Test {
protected:
    void SetUp() override { FillProvinceTable(); }
    std::string lookup(const std::string& number) const { return LookupRegionNameIn(dir.dataDir(), number); }
    RegionFixtureDir dir;
};

TEST_F(RegionFileTest, LookupJoinsProvinceCityAndCounty)
{
    dir.writeProvince("北京", {"1101 市辖区", "110101 东城区", "110102 西城区", "1102 县", "110228 密云县"});
    const std::pair<std::string, std::string> cases[] = {
        {"11010219491231002X", "北京 市辖区 西城区"},
        {"110228491231002", "北京 县 密云县"},
        {"110199199001011237", "北京 市辖区"},          // county missing
        {"119999199001011237", "北京"},                 // city and county missing
        {"5001011990", ""},                              // province without file
        {"8101011990", ""},                              // unknown province code
        {"1", ""},
    };
    for (const auto& [number, place] : cases)
        EXPECT_EQ(lookup(number), place) << number;
}

TEST_F(RegionFileTest, LookupKeepsFileOrderRules)
{
    // The county before its city: the city part is not seen. A repeated county: the first wins.
    dir.writeProvince("河北", {"130102 长安区", "1301 石家庄市", "130102 另一个", "1302 唐山市 ", "130202 路南区"});
    EXPECT_EQ(lookup("130102"), "河北 长安区");
    EXPECT_EQ(lookup("130202"), "河北 唐山市  路南区");   // the city's trailing space is part of its name
}

TEST_F(RegionFileTest, CrLfReadsLikeLf)
{
    dir.writeProvince("北京", {"1101 市辖区", "110101 东城区"}, "\r\n");
    EXPECT_EQ(lookup("110101"), "北京 市辖区 东城区");
    EXPECT_EQ(ReadCityNames(RegionFileIn(dir.dataDir(), "北京")), std::vector<std::string>{"市辖区"});
}

TEST_F(RegionFileTest, NamesOutsideGb2312Decode)
{
    dir.writeProvince("湖北", {"4201 武汉市", "420104 硚口区"});
    EXPECT_EQ(lookup("420104"), "湖北 武汉市 硚口区");
}

TEST_F(RegionFileTest, BadBytesDecodeToReplacementAndReadingGoesOn)
{
    // 0x81 0x7F and a lone 0x81 are lead bytes without a trail byte.
    dir.writeProvinceBytes("北京", "1101 \x81\x7F\x81\n110101 \x81 x\n1102 " + EncodeGbk("县") +
                                       "\n110228 " + EncodeGbk("密云县"));   // no final line break
    EXPECT_EQ(lookup("110228"), "北京 县 密云县");
    EXPECT_EQ(ReadCityNames(RegionFileIn(dir.dataDir(), "北京")),
              (std::vector<std::string>{"\uFFFD\x7F\uFFFD", "县"}));
    EXPECT_EQ(lookup("110101"), "北京 \uFFFD\x7F\uFFFD \uFFFD x");
}

TEST_F(RegionFileTest, OddLinesAreSkippedWithoutHarm)
{
    std::string bytes = "\n\n1101\n   \n" + std::string("1101 a\0b\n", 9) + "\t1101 tab\n" +
                        std::string(1 << 20, 'x') + "\n110101 " + EncodeGbk("东城区") + "\n";
    dir.writeProvinceBytes("北京", bytes);
    EXPECT_EQ(lookup("110101"), "北京 a\0b 东城区"s);
    EXPECT_EQ(ReadCityNames(RegionFileIn(dir.dataDir(), "北京")).size(), 1u);
}

TEST_F(RegionFileTest, HundredThousandLines)
{
    std::string bytes = "1101 c\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "1101" + std::to_string(10 + i % 90) + " n\n";
    bytes += "119999 last";
    dir.writeProvinceBytes("北京", bytes);
    EXPECT_EQ(lookup("119999"), "北京 last");
    EXPECT_EQ(ReadCountyNames(RegionFileIn(dir.dataDir(), "北京"), "c").size(), 100000u);
}

TEST_F(RegionFileTest, UnreadableFilesReadNothing)
{
    // Where a province file is expected, names that nobody can read, root included: a
    // directory, a FIFO (never opened, so nothing blocks) and a link that points at itself.
    fs::create_directories(dir.dataDir() + "天津.kov");
    ASSERT_EQ(::mkfifo(RegionFileIn(dir.dataDir(), "河北").c_str(), 0600), 0);
    fs::create_symlink("山西.kov", fs::path(RegionFileIn(dir.dataDir(), "山西")));

    const std::pair<const char*, RegionFileState> cases[] = {
        {"天津", RegionFileState::Unreadable},
        {"河北", RegionFileState::Unreadable},
        {"山西", RegionFileState::Unreadable},
        {"上海", RegionFileState::Missing},
    };
    for (const auto& [province, state] : cases) {
        const std::string path = RegionFileIn(dir.dataDir(), province);
        EXPECT_EQ(ReadRegionFile(path, [](const RegionLine&) { return false; }).state, state) << path;
        EXPECT_EQ(ProbeRegionFile(path).state, state) << path;
        EXPECT_TRUE(ReadCityNames(path).empty()) << path;
        EXPECT_FALSE(FindCountyCode(path, "x").has_value()) << path;
    }
    EXPECT_EQ(lookup("120101"), "");
    EXPECT_EQ(lookup("130102"), "");
    EXPECT_EQ(lookup("140101"), "");
    EXPECT_TRUE(ReadCityNames("/nonexistent/dir/x.kov").empty());
    EXPECT_EQ(LookupRegionNameIn(dir.root().string() + "/missing/", "110101"), "");
}

TEST_F(RegionFileTest, FileWithoutReadPermissionReadsNothing)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file whatever its permissions; UnreadableFilesReadNothing "
                        "shows the readers on files that root cannot read either";
    const std::string path = dir.writeProvince("河北", {"1301 石家庄市", "130102 长安区"});
    fs::permissions(path, fs::perms::none);
    EXPECT_EQ(ReadRegionFile(path, [](const RegionLine&) { return false; }).state, RegionFileState::Unreadable);
    EXPECT_EQ(lookup("130102"), "");
    EXPECT_TRUE(ReadCityNames(path).empty());
}

TEST_F(RegionFileTest, CascadeReaders)
{
    const std::string path = dir.writeProvince("江苏", {
        "320199 早于城市",   // before its city: not listed
        "3201 南京市", "320102 玄武区", "320106 鼓楼区", "3203 徐州市", "320302 鼓楼区", "320303 云龙区",
        "320107 晚到区",     // after another city, still under 3201 by its code
    });
    EXPECT_EQ(ReadCityNames(path), (std::vector<std::string>{"南京市", "徐州市"}));
    EXPECT_EQ(ReadCountyNames(path, "南京市"), (std::vector<std::string>{"玄武区", "鼓楼区", "晚到区"}));
    EXPECT_EQ(ReadCountyNames(path, "徐州市"), (std::vector<std::string>{"鼓楼区", "云龙区"}));
    EXPECT_TRUE(ReadCountyNames(path, "苏州市").empty());

    const struct {
        std::string county, city;
        std::optional<std::string> code;
    } cases[] = {
        {"鼓楼区", "", "320106"},          // no city selected: first in the file
        {"鼓楼区", "南京市", "320106"},
        {"鼓楼区", "徐州市", "320302"},    // the selected city's own county
        {"鼓楼区", "苏州市", "320106"},    // city not in the file: first in the file
        {"玄武区", "徐州市", "320102"},    // not under the selected city: first in the file
        {"早于城市", "", "320199"},
        {"无此区", "南京市", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindCountyCode(path, c.county, c.city), c.code) << c.county << " / " << c.city;
}

TEST(GbkCodec, ByteLengthCountsGbkBytes)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0}, {"110105", 6}, {"北京", 4}, {"硚口", 4}, {"€", 1} /* 0x80 in code page 936 */,
        {"😀", 1}, {"\xFF", 1}, {"a\xE4\xB8", 2}};
    for (const auto& [text, length] : cases)
        EXPECT_EQ(GbkByteLength(text), length) << text;
}

TEST(GbkConverter, MissingConverterIsNamed)
{
    EXPECT_EQ(GbkConverterProblem(), "");
    // A converter ICU does not have stands in for a build of ICU without GBK.
    const std::string problem = GbkConverterProblem("velmora-missing-converter");
    EXPECT_NE(problem.find("ICU cannot open its GBK converter \"velmora-missing-converter\""), std::string::npos)
        << problem;
    EXPECT_NE(problem.find("region names cannot be read"), std::string::npos) << problem;
    GbkDecoder decoder("velmora-missing-converter");
    std::string decoded;
    decoder.Decode("1101 \xB1\xB1\xBE\xA9", decoded);
    EXPECT_EQ(decoded, std::string(9, '?'));   // one per byte
}

// A few lookups on the committed data.
TEST(RealRegionData, Lookups)
{
    FillProvinceTable();
    const std::string dataDir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    const std::pair<std::string, std::string> cases[] = {
        {"110101", "北京 市辖区 东城区"},
        {"320302", "江苏 徐州市 鼓楼区"},
        {"420104", "湖北 武汉市 硚口区"},
        {"441900", "广东 东莞市 东莞市"},
        {"460302", "海南 三沙市 西沙区"},
        {"500101", "重庆 市辖区 万州区"},
        {"520102", "贵州 贵阳市 南明区"},
        {"620200", "甘肃 嘉峪关市 嘉峪关市"},
        {"653228", "新疆 和田地区 和康县"},
        {"710000", "台湾 台湾省 台湾省"},
        {"810000", ""},
    };
    for (const auto& [code, place] : cases)
        EXPECT_EQ(LookupRegionNameIn(dataDir, code), place) << code;
}

}  // namespace
