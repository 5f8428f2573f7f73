// The region-line splitter and every reader of a province file on any bytes: never a crash,
// lines within the length limit, and the one-pass cascade exactly as the line-by-line readers.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "velmora/region/ProvinceCascade.h"
#include "velmora/region/RegionCascade.h"
#include "velmora/region/RegionFile.h"

using namespace velmora;

namespace {

constexpr std::size_t MaxCompared = 6;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const std::string path = fuzz::ScratchDir() + "province.kov";
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);

    // The splitter alone on the raw text.
    const RegionLine split = SplitRegionLine(data);
    fuzz::Expect(split.code.find(' ') == std::string::npos, "a code with a space");
    fuzz::Expect(split.code.size() + split.name.size() <= data.size(), "a split longer than its line");
    fuzz::Expect(split.name.empty() || split.name.front() != ' ', "a name that begins with a space");

    fuzz::WriteFile(path, data);
    std::size_t lines = 0;
    const RegionFileResult result = ReadRegionFile(path, [&](const RegionLine& line) {
        ++lines;
        fuzz::Expect(!line.name.empty(), "a line without a name reached the reader");
        fuzz::Expect(line.code.find(' ') == std::string::npos, "a code with a space");
        // A decoded byte can grow to three (U+FFFD); the line itself was at most the limit.
        fuzz::Expect(line.code.size() + line.name.size() <= 3 * MaxRegionLineBytes, "a line over the limit");
        return false;
    });
    fuzz::Expect(result.state == RegionFileState::Read, "a regular file that could not be read");
    fuzz::Expect(lines <= size, "more lines than bytes");

    ProvinceCascade cascade;
    fuzz::Expect(cascade.Read(path), "the cascade could not read the file");
    const std::vector<std::string> cities = ReadCityNames(path);
    fuzz::Expect(cascade.CityCount() == cities.size(), "city count");
    // Each reader call reads the file again: the first cities and counties are enough to compare.
    for (std::size_t city = 0; city < cities.size() && city < MaxCompared; ++city) {
        fuzz::Expect(cascade.CityName(city) == cities[city], "city name");
        const std::vector<std::string> counties = ReadCountyNames(path, cities[city]);
        fuzz::Expect(cascade.CountyCount(city) == counties.size(), "county count");
        std::size_t coded = 0;
        for (std::size_t county = 0; county < counties.size(); ++county) {
            if (county >= MaxCompared)
                return 0;
            fuzz::Expect(cascade.CountyName(city, county) == counties[county], "county name");
            const std::optional<std::string> code = FindCountyCode(path, counties[county], cities[city]);
            fuzz::Expect(cascade.FindCountyCode(counties[county], cities[city]) == code, "county code");
            if (code) {
                fuzz::Expect(cascade.CodedCountyCode(city, coded) == *code, "code of a coded county");
                ++coded;
            }
        }
        fuzz::Expect(cascade.CodedCountyCount(city) == coded, "coded county count");
    }
    return 0;
}
