// The dialog's work, one call at a time: the check character, the place lookup on the largest
// province file (四川), the cascade readers on it, and the verdict on a typed number.
#include <benchmark/benchmark.h>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionCascade.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

namespace {

// The committed region data, whatever the working directory.
const std::string& DataDir()
{
    static const std::string dir = std::string(VELMORA_SOURCE_DIR) + "/" + RegionDataDir;
    return dir;
}

const std::string& Sichuan()
{
    static const std::string path = RegionFileIn(DataDir(), "四川");
    return path;
}
// 513437 雷波县 is the last line of 四川.kov: a lookup reads the whole file.
const std::string LastCountyNumber = "513437199001011237";
const std::string MissingCountyNumber = "513499199001011236";

void BM_ComputeCheckChar(benchmark::State& state)
{
    const CIdNumber record;
    const std::string body = "11010519491231002";
    for (auto _ : state)
        benchmark::DoNotOptimize(record.ComputeCheckChar(body));
}
BENCHMARK(BM_ComputeCheckChar);

void BM_LookupRegionName_LastCounty(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LookupRegionNameIn(DataDir(), LastCountyNumber));
}
BENCHMARK(BM_LookupRegionName_LastCounty);

void BM_LookupRegionName_MissingCounty(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(LookupRegionNameIn(DataDir(), MissingCountyNumber));
}
BENCHMARK(BM_LookupRegionName_MissingCounty);

void BM_RegionIndex_Lookup(benchmark::State& state)
{
    RegionIndex index;
    index.Load(DataDir());
    std::string place;
    for (auto _ : state) {
        index.Lookup(LastCountyNumber, place);
        benchmark::DoNotOptimize(place.data());
    }
}
BENCHMARK(BM_RegionIndex_Lookup);

void BM_RegionIndex_Load(benchmark::State& state)
{
    for (auto _ : state) {
        RegionIndex index;
        index.Load(DataDir());
        benchmark::DoNotOptimize(index.OpenedFiles());
    }
    if (RegionIndex index; index.Load(DataDir()), index.OpenedFiles() != Provinces.size())
        state.SkipWithError("region files not found");
}
BENCHMARK(BM_RegionIndex_Load)->Unit(benchmark::kMillisecond);

void BM_ReadCityNames(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCityNames(Sichuan()));
}
BENCHMARK(BM_ReadCityNames);

void BM_ReadCountyNames_LastCity(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadCountyNames(Sichuan(), "凉山彝族自治州"));
}
BENCHMARK(BM_ReadCountyNames_LastCity);

void BM_FindCountyCode_LastCounty(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FindCountyCode(Sichuan(), "雷波县", "凉山彝族自治州"));
}
BENCHMARK(BM_FindCountyCode_LastCounty);

// What 验证 does: the verdict with the lookup reading the region file.
void BM_VerifyNumber_Typed(benchmark::State& state)
{
    const PlaceLookup lookup = [](std::string_view number, std::string& place) {
        place = LookupRegionNameIn(DataDir(), std::string(number));
    };
    const std::string typed = " " + LastCountyNumber + " ";
    VerifyResult result;
    for (auto _ : state) {
        VerifyNumber(typed, lookup, result);
        benchmark::DoNotOptimize(result.fields.place.data());
    }
}
BENCHMARK(BM_VerifyNumber_Typed);

// The same verdict with the region index, as idcard verify gives it.
void BM_VerifyNumber_Indexed(benchmark::State& state)
{
    RegionIndex index;
    index.Load(DataDir());
    const PlaceLookup lookup = [&index](std::string_view number, std::string& place) { index.Lookup(number, place); };
    VerifyResult result;
    for (auto _ : state) {
        VerifyNumber(LastCountyNumber, lookup, result);
        benchmark::DoNotOptimize(result.fields.place.data());
    }
}
BENCHMARK(BM_VerifyNumber_Indexed);

}  // namespace

int main(int argc, char** argv)
{
    FillProvinceTable();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
