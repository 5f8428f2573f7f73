// The region index built from any files: never a crash, and exactly the answers of
// LookupRegionNameIn (worked out from the files' bytes in memory), whether a file is read on
// first use or all at once.
#include <cstdint>
#include <algorithm>
#include <iterator>
#include <functional>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "RegionModel.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionIndex.h"

using namespace velmora;

namespace {

// The provinces whose files the input becomes, split at each "\n===\n".
const char* const FuzzProvinces[] = {"北京", "天津", "河北"};
constexpr std::size_t ProvinceCount = std::size(FuzzProvinces);

// LookupRegionNameIn itself, on one input in this many (each answer reads a file again).
constexpr std::size_t ReaderSample = 64;

void CheckSame(const RegionIndex& index, const RegionIndex& whole, const std::string& number)
{
    fuzz::Expect(index.Lookup(number) == whole.Lookup(number), "Lookup differs for '" + number + "'");
    fuzz::Expect(index.HasPlace(number) == whole.HasPlace(number), "HasPlace differs for '" + number + "'");
    fuzz::Expect(index.HasCounty(number) == whole.HasCounty(number), "HasCounty differs for '" + number + "'");
    fuzz::Expect(index.PrefixPlace(number) == whole.PrefixPlace(number), "PrefixPlace differs for '" + number + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Only the provinces that have files here: probing the others would cost most of the time.
    static const std::string dir = [] {
        ProvinceTable.clear();
        for (const ProvinceEntry& province : Provinces)
            for (const char* name : FuzzProvinces)
                if (std::string_view(province.name) == name)
                    ProvinceTable[province.code] = province.name;
        return fuzz::ScratchDir();
    }();
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    // Codes at the start of the lines with their prefixes, and a few that no file has.
    std::set<std::string> codes = {"", "1", "11", "12", "13", "14", "1101", "110101", "120101", "130102", "99"};
    std::vector<RegionLine> lines[ProvinceCount];
    for (std::size_t p = 0; p < ProvinceCount; ++p) {
        const std::size_t end = data.find("\n===\n");
        const std::string_view file = data.substr(0, end);
        fuzz::WriteFile(RegionFileIn(dir, FuzzProvinces[p]), file);
        lines[p] = fuzz::ModelLines(file);
        for (std::size_t line = 0; line < file.size() && codes.size() < 60; line = file.find('\n', line) + 1) {
            const std::string_view code = file.substr(line, std::min(file.find_first_of(" \n", line), file.size()) - line);
            for (std::size_t length = 2; length <= code.size() && length <= 7; length += 2)
                codes.insert(std::string(code.substr(0, length)));
            if (file.find('\n', line) == std::string_view::npos)
                break;
        }
        data = end == std::string_view::npos ? std::string_view() : data.substr(end + 5);
    }

    RegionIndex lazy;
    lazy.Load(dir);
    RegionIndex whole;
    whole.Load(dir);
    for (const ProvinceEntry& province : Provinces)   // one question per province reads its file
        whole.HasPlace(province.code);
    const bool sampled = std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(bytes), size)) % ReaderSample == 0;
    for (const std::string& code : codes) {
        for (const std::string& number : {code, code + "19491231002X"}) {
            CheckSame(lazy, whole, number);
            const std::string province = ProvinceNameOfCode(number.substr(0, 2));
            std::string expected;
            for (std::size_t p = 0; p < ProvinceCount; ++p)
                if (!province.empty() && province == FuzzProvinces[p])
                    expected = fuzz::ModelLookup(province, lines[p], number);
            fuzz::Expect(whole.Lookup(number) == expected, "Lookup differs from LookupRegionNameIn for '" + number + "'");
            if (sampled)
                fuzz::Expect(LookupRegionNameIn(dir, number) == expected,
                             "LookupRegionNameIn differs from its lines for '" + number + "'");
        }
    }
    return 0;
}
