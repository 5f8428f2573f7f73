// The region-line splitter and every reader of a province file on any bytes: never a crash,
// lines within the length limit, ReadRegionFile's lines as cut in memory, and the one-pass
// cascade exactly as the answers of ReadCityNames, ReadCountyNames and FindCountyCode.
#include <cstdint>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "RegionModel.h"
#include "velmora/region/ProvinceCascade.h"
#include "velmora/region/RegionCascade.h"
#include "velmora/region/RegionFile.h"

using namespace velmora;

namespace {

// The line-by-line readers themselves, on one input in this many (each reads the file again).
constexpr std::size_t ReaderSample = 64;

// Compares the stand-alone readers with the model on the last city and its last county only, since
// each call reads the whole file again. A reader has to get past every earlier city to answer for
// the last one, so one question covers much of the file.
void CheckReaders(const std::string& path, const fuzz::ModelCascade& model)
{
    fuzz::Expect(ReadCityNames(path) == model.Cities(), "ReadCityNames differs");
    // Without a city, back() would have no element and size() - 1 below would wrap round.
    if (model.Cities().empty())
        return;
    const std::string& city = model.Cities().back();
    const std::vector<std::string>& counties = model.Counties(model.Cities().size() - 1);
    fuzz::Expect(ReadCountyNames(path, city) == counties, "ReadCountyNames differs");
    if (!counties.empty())
        fuzz::Expect(FindCountyCode(path, counties.back(), city) ==
                         model.CountyCode(counties.back(), model.Cities().size() - 1),
                     "FindCountyCode differs");
    if (!counties.empty())
        fuzz::Expect(FindCountyCode(path, counties.back()) == model.CountyCode(counties.back()),
                     "FindCountyCode without a city differs");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // One path serves the whole run; every input overwrites the file before anything reads it.
    static const std::string path = fuzz::ScratchDir() + "province.kov";
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);

    // The splitter alone on the raw text.
    const RegionLine split = SplitRegionLine(data);
    fuzz::Expect(split.code.find(' ') == std::string::npos, "a code with a space");
    // The split works on raw bytes, so nothing can grow here, unlike the decoded lines checked
    // below.
    fuzz::Expect(split.code.size() + split.name.size() <= data.size(), "a split longer than its line");
    fuzz::Expect(split.name.empty() || split.name.front() != ' ', "a name that begins with a space");

    // The expected lines come from the bytes in memory, never from the file, so a fault in the
    // file reader cannot hide in both sides of the comparison.
    const std::vector<RegionLine> lines = fuzz::ModelLines(data);
    fuzz::WriteFile(path, data);
    std::size_t visited = 0;
    const RegionFileResult result = ReadRegionFile(path, [&](const RegionLine& line) {
        // Checked before lines[visited] is used, which would otherwise be read past its end.
        fuzz::Expect(visited < lines.size(), "more lines than cut in memory");
        fuzz::Expect(line.code == lines[visited].code && line.name == lines[visited].name, "a line differs");
        // A decoded byte can grow to three (U+FFFD); the line itself was at most the limit.
        fuzz::Expect(line.code.size() + line.name.size() <= 3 * MaxRegionLineBytes, "a line over the limit");
        ++visited;
        // false asks for the next line; the count after the loop holds only if the reader goes on
        // to the end.
        return false;
    });
    fuzz::Expect(result.state == RegionFileState::Read, "a regular file that could not be read");
    fuzz::Expect(visited == lines.size(), "fewer lines than cut in memory");

    ProvinceCascade cascade;
    fuzz::Expect(cascade.Read(path), "the cascade could not read the file");
    const fuzz::ModelCascade model(lines);
    fuzz::Expect(cascade.CityCount() == model.Cities().size(), "city count");
    for (std::size_t city = 0; city < model.Cities().size(); ++city) {
        const std::string& cityName = model.Cities()[city];
        fuzz::Expect(cascade.CityName(city) == cityName, "city name");
        const std::vector<std::string>& counties = model.Counties(city);
        fuzz::Expect(cascade.CountyCount(city) == counties.size(), "county count");
        // Counts the counties of this city that have a code, and so gives the next one's index
        // among them. With counties coded, uncoded, coded, the codes are asked for at 0 and 1, and
        // the final count must be 2.
        std::size_t coded = 0;
        for (std::size_t county = 0; county < counties.size(); ++county) {
            fuzz::Expect(cascade.CountyName(city, county) == counties[county], "county name");
            fuzz::Expect(cascade.ListsCounty(cityName, counties[county]), "a listed county not found");
            const std::optional<std::string> code = model.CountyCode(counties[county], city);
            // The cascade is asked by the city's name and the model by its index, so the
            // comparison relies on a name standing for one city.
            fuzz::Expect(cascade.FindCountyCode(counties[county], cityName) == code, "county code");
            fuzz::Expect(cascade.FindCountyCode(counties[county]) == model.CountyCode(counties[county]),
                         "county code without a city");
            if (code) {
                fuzz::Expect(cascade.CodedCountyCode(city, coded) == *code, "code of a coded county");
                ++coded;
            }
        }
        fuzz::Expect(cascade.CodedCountyCount(city) == coded, "coded county count");
    }
    // The choice hangs on the input's bytes and not on a counter, so replaying an input in the
    // same build repeats it: a hash of 128 runs the readers, 130 does not.
    if (std::hash<std::string_view>()(data) % ReaderSample == 0)
        CheckReaders(path, model);
    return 0;
}
