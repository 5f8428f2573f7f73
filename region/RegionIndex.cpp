#include "velmora/region/RegionIndex.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "velmora/idnumber/Digits.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"

namespace velmora {

// LookupRegionNameIn reads a province file from the top: it appends every line whose code is
// the number's first four characters, and stops after the first line whose code is its first
// six characters. So the answer depends only on those six characters (or fewer), and the
// pieces of every answer come out of one pass over the file:
// - a code that some line has: the city lines of the code's first four characters before that
//   line, then the line itself (a code of four characters or fewer matches both tests on
//   the same line, so its name comes twice);
// - otherwise the province with every line of the first four characters, in file order.
// The city lines before a line are a prefix of its city's text, so each answer is kept as a
// length into that text: memory grows with the file, never with cities times counties.

namespace {

struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
template <typename T>
using Map = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

}  // namespace

// What the lines of one code contribute to answers.
struct RegionIndex::Code {
    std::string cityNames;          // " name" of every line of this code, in file order (codes of up to 4 characters)
    std::string countyText;         // " name" of the first line of this code; twice for codes of up to 4 characters
    std::size_t citiesBefore = 0;   // bytes of city->cityNames written before that first line
    const Code* city = nullptr;     // the code of the first four characters, for longer codes
};

struct RegionIndex::Province {
    std::string code;
    std::string name;
    std::string path;
    std::optional<std::string_view> text;   // the file's bytes, when held in memory
    RegionFileResult probe;   // what Load found

    std::mutex reading;
    std::atomic<bool> ready{false};   // read (or found unreadable); the fields below are final
    bool readable = false;
    Map<Code> codes;   // by line code: codes of up to six characters that begin with the province code
    // Six-digit numbers: the codes by digits 3-4, and by digits 5-6 in a block per city.
    std::array<const Code*, 100> cities{};
    std::array<uint8_t, 100> countyBlock{};   // 1 + index into counties, 0 for none
    std::vector<std::array<const Code*, 100>> counties;
};

RegionIndex::RegionIndex() = default;
RegionIndex::~RegionIndex() = default;

void RegionIndex::LoadProvinces(const std::function<void(Province&)>& source)
{
    m_provinces.clear();
    m_byDigits = {};
    m_openedFiles = 0;
    for (const ProvinceEntry& entry : Provinces) {
        const std::string code = entry.code;
        auto& province = *m_provinces.emplace_back(std::make_unique<Province>());
        province.code = code;
        province.name = entry.name;
        source(province);
        if (province.probe.state == RegionFileState::Read)
            ++m_openedFiles;
        if (code.size() == 2 && AllDigits(code))
            m_byDigits[DigitsValue(code)] = &province;
    }
}

void RegionIndex::Load(const std::string& dataDir, UnreadableReport report)
{
    m_report = std::move(report);
    LoadProvinces([&](Province& province) {
        province.path = RegionFileIn(dataDir, province.name);
        province.probe = ProbeRegionFile(province.path);
        if (province.probe.state == RegionFileState::Unreadable && m_report)
            m_report(province.path, province.probe.reason);
    });
}

void RegionIndex::LoadTexts(const RegionTextOf& textOf)
{
    m_report = {};
    LoadProvinces([&](Province& province) {
        province.text = textOf(province.name);
        province.probe.state = province.text ? RegionFileState::Read : RegionFileState::Missing;
    });
}

void RegionIndex::Read(Province& province) const
{
    const std::lock_guard lock(province.reading);
    if (province.ready.load(std::memory_order_relaxed))
        return;
    if (province.probe.state == RegionFileState::Read) {
        Map<Code>& codes = province.codes;
        const auto visit = [&](const RegionLine& line) {
            // Only codes that a number of this province can ask for.
            if (line.code.size() > 6 || line.code.compare(0, 2, province.code) != 0)
                return false;
            const auto [found, isNew] = codes.try_emplace(line.code);
            Code& code = found->second;
            if (isNew) {
                code.countyText.append(" ").append(line.name);
                if (line.code.size() <= 4) {
                    code.countyText.append(" ").append(line.name);
                } else {
                    const auto city = codes.find(std::string_view(line.code).substr(0, 4));
                    code.citiesBefore = city == codes.end() ? 0 : city->second.cityNames.size();
                }
            }
            if (line.code.size() <= 4)
                code.cityNames.append(" ").append(line.name);
            return false;
        };
        RegionFileResult result{RegionFileState::Read, {}};
        if (province.text)
            ReadRegionText(*province.text, visit);
        else
            result = ReadRegionFile(province.path, visit);
        province.readable = result.state == RegionFileState::Read;
        if (result.state == RegionFileState::Unreadable && m_report)
            m_report(province.path, result.reason);
    }
    if (!province.readable) {
        province.codes.clear();
    } else {
        for (auto& [text, code] : province.codes) {
            const auto city = text.size() > 4 ? province.codes.find(std::string_view(text).substr(0, 4))
                                               : province.codes.end();
            code.city = city == province.codes.end() ? nullptr : &city->second;
            if ((text.size() != 4 && text.size() != 6) || !AllDigits(text))
                continue;
            const std::size_t cityDigits = DigitsValue(std::string_view(text).substr(2, 2));
            if (text.size() == 4) {
                province.cities[cityDigits] = &code;
                continue;
            }
            uint8_t& block = province.countyBlock[cityDigits];
            if (block == 0) {
                province.counties.emplace_back().fill(nullptr);
                block = static_cast<uint8_t>(province.counties.size());
            }
            province.counties[block - 1][DigitsValue(std::string_view(text).substr(4, 2))] = &code;
        }
    }
    province.ready.store(true, std::memory_order_release);
}

RegionIndex::Province* RegionIndex::FindProvince(std::string_view number) const
{
    if (number.size() >= 2 && AllDigits(number.substr(0, 2)))
        return m_byDigits[DigitsValue(number.substr(0, 2))];
    const std::string_view code = number.substr(0, 2);
    for (const auto& province : m_provinces)
        if (province->code == code)
            return province.get();
    return nullptr;
}

const RegionIndex::Province* RegionIndex::Ready(Province* province) const
{
    if (!province)
        return nullptr;
    if (!province->ready.load(std::memory_order_acquire))
        Read(*province);
    return province->readable ? province : nullptr;
}

namespace {

template <typename Province, typename Code>
void AssignCounty(std::string& place, const Province& province, const Code& county)
{
    place.assign(province.name);
    if (county.city)
        place.append(county.city->cityNames, 0, county.citiesBefore);
    place.append(county.countyText);
}

template <typename Province, typename Code>
void AssignCity(std::string& place, const Province& province, const Code* city)
{
    place.assign(province.name);
    if (city)
        place.append(city->cityNames);
}

}  // namespace

void RegionIndex::Lookup(std::string_view number, std::string& place) const
{
    const Province* province = Ready(FindProvince(number));
    if (!province) {
        place.clear();
        return;
    }
    if (number.size() >= 6 && AllDigits(number.substr(0, 6))) {
        const std::size_t city = DigitsValue(number.substr(2, 2));
        const uint8_t block = province->countyBlock[city];
        const Code* county = block == 0 ? nullptr : province->counties[block - 1][DigitsValue(number.substr(4, 2))];
        if (county)
            AssignCounty(place, *province, *county);
        else
            AssignCity(place, *province, province->cities[city]);
        return;
    }
    const std::string_view countyCode = number.substr(0, 6);
    const auto county = province->codes.find(countyCode);
    if (county != province->codes.end()) {
        AssignCounty(place, *province, county->second);
        return;
    }
    // Without a line of its own code, a code of four characters or fewer has no city lines either.
    if (countyCode.size() <= 4) {
        place.assign(province->name);
        return;
    }
    const auto city = province->codes.find(number.substr(0, 4));
    AssignCity(place, *province, city == province->codes.end() ? nullptr : &city->second);
}

std::string RegionIndex::Lookup(std::string_view number) const
{
    std::string place;
    Lookup(number, place);
    return place;
}

bool RegionIndex::HasPlace(std::string_view number) const
{
    return Ready(FindProvince(number)) != nullptr;
}

bool RegionIndex::HasCounty(std::string_view number) const
{
    const Province* province = number.size() < 6 ? nullptr : Ready(FindProvince(number));
    if (!province)
        return false;
    const std::string_view code = number.substr(0, 6);
    if (AllDigits(code)) {
        const uint8_t block = province->countyBlock[DigitsValue(code.substr(2, 2))];
        return block != 0 && province->counties[block - 1][DigitsValue(code.substr(4, 2))] != nullptr;
    }
    return province->codes.find(code) != province->codes.end();
}

std::string RegionIndex::PrefixPlace(std::string_view prefix) const
{
    const Province* province = Ready(FindProvince(prefix));
    if (!province)
        return {};
    std::string place;
    const auto city = prefix.size() == 4 ? province->codes.find(prefix) : province->codes.end();
    AssignCity(place, *province, city == province->codes.end() ? nullptr : &city->second);
    return place;
}

}  // namespace velmora
