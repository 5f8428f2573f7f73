/*
 * Holds the built-in provinces as constant arrays and serves names by two-digit code in two ways.
 * BuiltInProvinceName scans the constant array and works at once, while ProvinceNameOfCode reads
 * the global map, which starts out empty and finds nothing until FillProvinceTable has run.
 */
#include "velmora/region/ProvinceTable.h"

std::map<std::string, std::string> ProvinceTable;

namespace velmora {

const std::array<ProvinceEntry, 32> Provinces = {{
    {"11", "北京"}, {"12", "天津"}, {"13", "河北"}, {"14", "山西"}, {"15", "内蒙古"},
    {"21", "辽宁"}, {"22", "吉林"}, {"23", "黑龙江"},
    {"31", "上海"}, {"32", "江苏"}, {"33", "浙江"}, {"34", "安徽"}, {"35", "福建"},
    {"36", "江西"}, {"37", "山东"},
    {"41", "河南"}, {"42", "湖北"}, {"43", "湖南"}, {"44", "广东"}, {"45", "广西"},
    {"46", "海南"},
    {"50", "重庆"}, {"51", "四川"}, {"52", "贵州"}, {"53", "云南"}, {"54", "西藏"},
    {"61", "陕西"}, {"62", "甘肃"}, {"63", "青海"}, {"64", "宁夏"}, {"65", "新疆"},
    {"71", "台湾"},
}};

const std::array<const char*, 32> ProvinceListNames = {
    "北京", "天津", "黑龙江", "吉林", "辽宁", "新疆", "甘肃", "河北",
    "河南", "山东", "山西", "陕西", "安徽", "湖北", "浙江", "江苏",
    "上海", "重庆", "四川", "湖南", "福建", "江西", "西藏", "青海",
    "云南", "广西", "广东", "海南", "台湾", "宁夏", "内蒙古", "贵州",
};

void FillProvinceTable()
{
    // A repeated call restores these names and leaves other keys alone.
    for (const ProvinceEntry& entry : Provinces)
        ProvinceTable[entry.code] = entry.name;
}

std::string_view BuiltInProvinceName(std::string_view code)
{
    for (const ProvinceEntry& entry : Provinces)
        if (code == entry.code)
            return entry.name;
    return {};
}

std::string ProvinceNameOfCode(const std::string& code)
{
    // A lookup with operator[] would insert an empty name for an unknown code.
    const auto found = ProvinceTable.find(code);
    return found == ProvinceTable.end() ? std::string() : found->second;
}

}  // namespace velmora
