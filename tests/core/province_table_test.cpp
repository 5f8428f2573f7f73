/*
 * Checks province names looked up by two-digit code, where an unknown or ill-sized code gives an
 * empty text, and that the list of names holds the same provinces as the coded table. The lookup
 * test fills the table first.
 */
#include <gtest/gtest.h>

#include <set>

#include "velmora/region/ProvinceTable.h"

using namespace velmora;

namespace {

TEST(ProvinceTable, CodesToNames)
{
    FillProvinceTable();
    const std::pair<std::string, std::string> cases[] = {
        {"11", "北京"}, {"50", "重庆"}, {"52", "贵州"}, {"71", "台湾"}, {"65", "新疆"},
        {"81", ""}, {"82", ""}, {"83", ""}, {"00", ""}, {"", ""}, {"1", ""}, {"110", ""}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(ProvinceNameOfCode(code), name) << code;
    // Counted after the failed lookups, so one that inserted an entry would show.
    EXPECT_EQ(ProvinceTable.size(), 32u);
}

TEST(ProvinceTable, ListHoldsTheSameProvincesAsTheTable)
{
    std::set<std::string> listed(ProvinceListNames.begin(), ProvinceListNames.end());
    std::set<std::string> coded;
    for (const ProvinceEntry& entry : Provinces)
        coded.insert(entry.name);
    EXPECT_EQ(listed.size(), 32u);
    EXPECT_EQ(listed, coded);
    EXPECT_STREQ(ProvinceListNames.front(), "北京");
    EXPECT_STREQ(ProvinceListNames.back(), "贵州");   // added after the other 31
}

}  // namespace
