// The one-pass cascade gives exactly what the line-by-line readers give, on odd files and on
// the real data.
#include <gtest/gtest.h>

#include <random>

#include "velmora/region/ProvinceCascade.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionCascade.h"
#include "velmora/region/RegionFile.h"
#include "support/RegionFixture.h"

using namespace velmora;

namespace {

// Takes the readers' answers as the expected ones and puts the same questions to a cascade filled
// in one pass. A failed ASSERT leaves this function but not the calling test, which goes on to its
// next file.
void ExpectSameAsReaders(const std::string& path)
{
    ProvinceCascade cascade;
    // Both must also agree on whether the file could be read at all, as with the missing file
    // below.
    ASSERT_EQ(cascade.Read(path), ReadRegionLines(path, [](const RegionLine&) { return true; })) << path;

    const std::vector<std::string> cities = ReadCityNames(path);
    ASSERT_EQ(cascade.CityCount(), cities.size()) << path;
    std::vector<std::string> allCounties;
    for (std::size_t city = 0; city < cities.size(); ++city) {
        ASSERT_EQ(cascade.CityName(city), cities[city]);
        ASSERT_TRUE(cascade.HasCity(cities[city]));
        const std::vector<std::string> counties = ReadCountyNames(path, cities[city]);
        ASSERT_EQ(cascade.CountyCount(city), counties.size()) << cities[city];
        // Collects the codes in the order of the county names. A name listed twice in a city adds
        // its code twice, and the cascade has to count it the same way.
        std::vector<std::string> coded;
        for (std::size_t county = 0; county < counties.size(); ++county) {
            ASSERT_EQ(cascade.CountyName(city, county), counties[county]);
            ASSERT_TRUE(cascade.ListsCounty(cities[city], counties[county]));
            const std::optional<std::string> code = FindCountyCode(path, counties[county], cities[city]);
            ASSERT_EQ(cascade.FindCountyCode(counties[county], cities[city]), code) << counties[county];
            if (code)
                coded.push_back(*code);
            allCounties.push_back(counties[county]);
        }
        ASSERT_EQ(cascade.CodedCountyCount(city), coded.size()) << cities[city];
        for (std::size_t i = 0; i < coded.size(); ++i)
            ASSERT_EQ(cascade.CodedCountyCode(city, i), coded[i]) << cities[city];
    }
    // Names under no city, with no city, and under a city that is not there.
    allCounties.insert(allCounties.end(), {"", "无此区", "\xff"});
    // Without a usable city the first match in the file counts: in the odd file below, 鼓楼区 gives
    // 320106, not the later 320302.
    for (const std::string& county : allCounties)
        for (const std::string& city : {std::string(), std::string("无此市")})
            ASSERT_EQ(cascade.FindCountyCode(county, city), FindCountyCode(path, county, city)) << county;
    ASSERT_FALSE(cascade.HasCity("无此市"));
    // The three names added above keep front() valid even when the file has no counties.
    ASSERT_FALSE(cascade.ListsCounty("无此市", allCounties.front()));
}

TEST(ProvinceCascade, SameAsReadersOnOddFiles)
{
    RegionFixtureDir fixture;
    std::vector<std::string> lines = {
        "320199 早于城市", "3201 南京市", "320102 玄武区", "320106 鼓楼区", "3203 徐州市", "320302 鼓楼区",
        "320303 云龙区",   "320107 晚到区", "3201 南京市", "3201 又一南京", "320102 重名", "320102 玄武区",
        "32010 五位",      "3201077 七位",  "32 省", "3204", "3204 ", "3205 空县市", "32ab 字母市",
        "32ab01 字母县",   "320501x 长名",  "330101 别省", "3203 徐州二", "320308 鼓楼区"};
    // Adds many repeats under one city code: i = 3 gives the city line "3201 城3", and i = 4 gives
    // the county line "320114 县4".
    for (int i = 0; i < 200; ++i)
        lines.push_back(i % 3 == 0 ? "3201 城" + std::to_string(i % 7) : "3201" + std::to_string(10 + i % 90) +
                                                                               " 县" + std::to_string(i % 11));
    ExpectSameAsReaders(fixture.writeProvince("江苏", lines));
    ExpectSameAsReaders(fixture.writeProvince("浙江", {}));
    ExpectSameAsReaders(RegionFileIn(fixture.dataDir(), "missing"));

    std::mt19937 random(5);
    std::string bytes;
    for (int i = 0; i < 20000; ++i) {
        // About a quarter each are line breaks, spaces, digits from 0 to 2 and arbitrary bytes, so
        // short codes, empty names and undecodable text all turn up. The standard fixes the output
        // of mt19937, so seed 5 gives the same bytes everywhere.
        const unsigned r = random() % 16;
        bytes += r < 4 ? "\n" : r < 8 ? " " : r < 12 ? std::string(1, static_cast<char>('0' + r % 3)) :
                                                    std::string(1, static_cast<char>(random()));
    }
    ExpectSameAsReaders(fixture.writeProvinceBytes("山西", bytes));
}

TEST(ProvinceCascade, SameAsReadersOnTheRegionData)
{
    const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    for (const ProvinceEntry& province : Provinces)
        ExpectSameAsReaders(RegionFileIn(dir, province.name));
}

}  // namespace
