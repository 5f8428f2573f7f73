// Shape of the committed region files in 身份证号地区头/ (written by
// tools/make_region_data.py): one GBK file per province, a city line followed by its
// county lines, "code name" with one space, LF line ends, and as many of each as the
// converter counted into region-data-counts.
// The suite is named after the file so that `ctest -R region_data` selects it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "velmora/idnumber/Digits.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "support/RegionDataCounts.h"
#include "support/TextLines.h"

using namespace velmora;

#ifndef VELMORA_SOURCE_DIR
#error "VELMORA_SOURCE_DIR must name the repository root"
#endif

namespace {

const std::string& DataDir()
{
    static const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/身份证号地区头/";
    return dir;
}

std::string PathOf(const ProvinceEntry& province)
{
    return RegionFileIn(DataDir(), province.name);
}

struct ProvinceData {
    bool opened = false;
    std::vector<RegionLine> lines;   // as the reader gives them
    std::string raw;                 // the file's bytes
};

// Every province file, read once through the project's reader and once as bytes.
const std::map<std::string, ProvinceData>& AllData()
{
    static const std::map<std::string, ProvinceData> data = [] {
        std::map<std::string, ProvinceData> result;
        for (const ProvinceEntry& province : Provinces) {
            ProvinceData& entry = result[province.code];
            const std::string path = PathOf(province);
            entry.opened = ReadRegionLines(path, [&](const RegionLine& line) {
                entry.lines.push_back(line);
                return false;
            });
            std::ifstream file(path, std::ios::binary);
            entry.raw.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        }
        return result;
    }();
    return data;
}


}  // namespace

// Bytes: present, no CR anywhere, LF after the last line, and every line is a 4- or
// 6-digit code, one space and a non-empty name without spaces; the reader sees every line.
TEST(region_data, EveryFileIsWellFormed)
{
    for (const ProvinceEntry& province : Provinces) {
        SCOPED_TRACE(PathOf(province));
        const ProvinceData& data = AllData().at(province.code);
        ASSERT_TRUE(data.opened);
        ASSERT_FALSE(data.raw.empty());
        EXPECT_EQ(data.raw.find('\r'), std::string::npos);
        EXPECT_EQ(data.raw.back(), '\n');

        const std::vector<std::string> rawLines = LinesOf(data.raw);
        for (const std::string& line : rawLines) {
            SCOPED_TRACE(line);
            const std::size_t space = line.find(' ');
            ASSERT_NE(space, std::string::npos);
            EXPECT_TRUE(space == 4 || space == 6);
            EXPECT_TRUE(AllDigits(line.substr(0, space)));
            EXPECT_GT(line.size(), space + 1);
            EXPECT_EQ(line.find(' ', space + 1), std::string::npos);
        }

        ASSERT_EQ(data.lines.size(), rawLines.size());
        for (const RegionLine& line : data.lines) {
            EXPECT_FALSE(line.name.empty());
            EXPECT_EQ(line.code.substr(0, 2), province.code) << line.code;
            EXPECT_EQ(line.name.find("\xEF\xBF\xBD"), std::string::npos)
                << line.code << ": name is not GBK";
        }
    }
}

// One file per province of the table, as many as the converter wrote, and nothing else.
TEST(region_data, OneFilePerProvince)
{
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        EXPECT_EQ(entry.path().extension(), ".kov") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, RegionDataCount("provinces"));
    EXPECT_EQ(std::size(Provinces), RegionDataCount("provinces"));
}

// Each county directly follows its city's block, every city has a county, no code
// appears twice in the whole data, no development-zone code (fifth digit 7), and the
// totals are those the converter counted.
TEST(region_data, CitiesHoldTheirCounties)
{
    std::size_t cityLines = 0;
    std::size_t countyLines = 0;
    std::set<std::string> codes;
    for (const ProvinceEntry& province : Provinces) {
        SCOPED_TRACE(PathOf(province));
        std::string city;                 // code of the last city line
        std::size_t cityCounties = 0;     // its counties so far
        for (const RegionLine& line : AllData().at(province.code).lines) {
            EXPECT_TRUE(codes.insert(line.code).second) << "duplicate code " << line.code;
            if (line.code.size() == 4) {
                EXPECT_TRUE(city.empty() || cityCounties > 0) << "city " << city << " has no county";
                city = line.code;
                cityCounties = 0;
                ++cityLines;
            } else if (line.code.size() == 6) {
                EXPECT_EQ(line.code.substr(0, 4), city) << "county " << line.code << " is not under its city";
                EXPECT_NE(line.code[4], '7') << line.code;
                ++cityCounties;
                ++countyLines;
            } else {
                ADD_FAILURE() << "bad code " << line.code;
            }
        }
        EXPECT_FALSE(city.empty()) << "no city line";
        EXPECT_GT(cityCounties, 0u) << "city " << city << " has no county";
    }
    EXPECT_EQ(cityLines, RegionDataCount("cities"));
    EXPECT_EQ(countyLines, RegionDataCount("counties"));
}

// Lines that differ from the statistics list, or that readers special-case.
TEST(region_data, SpecialLinesArePresent)
{
    struct Expected {
        const char* province;
        const char* code;
        const char* name;
    };
    const Expected expected[] = {
        {"62", "6202", "嘉峪关市"},   {"62", "620200", "嘉峪关市"},
        {"46", "4603", "三沙市"},     {"46", "460302", "西沙区"},     {"46", "460303", "南沙区"},
        {"65", "6532", "和田地区"},   {"65", "653228", "和康县"},     {"65", "653229", "和安县"},
        {"44", "4419", "东莞市"},     {"44", "441900", "东莞市"},
        {"44", "4420", "中山市"},     {"44", "442000", "中山市"},
        {"46", "4604", "儋州市"},     {"46", "460400", "儋州市"},
        {"11", "1101", "市辖区"},     {"50", "5002", "县"},
        {"41", "4190", "省直辖县级行政区划"},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.code);
        std::string found;
        for (const RegionLine& line : AllData().at(e.province).lines)
            if (line.code == e.code)
                found = line.name;
        EXPECT_EQ(found, e.name);
    }

    const char* const absent[] = {
        "620201", "232761", "232762", "232763", "232764", "460321", "460322", "460323", "632857",
    };
    for (const char* code : absent) {
        const std::string province(code, 2);
        for (const RegionLine& line : AllData().at(province).lines)
            EXPECT_NE(line.code, code);
    }

    const std::vector<RegionLine>& taiwan = AllData().at("71").lines;
    ASSERT_EQ(taiwan.size(), 2u);
    EXPECT_EQ(taiwan[0].code, "7100");
    EXPECT_EQ(taiwan[0].name, "台湾省");
    EXPECT_EQ(taiwan[1].code, "710000");
    EXPECT_EQ(taiwan[1].name, "台湾省");
    EXPECT_EQ(AllData().at("71").raw, "7100 \xCC\xA8\xCD\xE5\xCA\xA1\n710000 \xCC\xA8\xCD\xE5\xCA\xA1\n");
}
