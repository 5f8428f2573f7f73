#include "region/RegionIndex.h"

#include "idnumber/Digits.h"
#include "region/ProvinceTable.h"
#include "region/RegionFile.h"

namespace velmora {

// LookupRegionNameIn reads a province file from the top: it appends every line whose code is
// the number's first four characters, and stops after the first line whose code is its first
// six characters. So the answer depends only on those six characters (or fewer), and it can be
// worked out for every code of the file in one pass:
// - a code that some line has: the city lines of the code's first four characters before that
//   line, then the line itself (a code of four characters or fewer matches both tests on
//   the same line, so its name comes twice);
// - otherwise the province with every line of the first four characters, in file order.
void RegionIndex::Load(const std::string& dataDir)
{
    m_provinces.clear();
    m_codes.clear();
    m_openedFiles = 0;
    // An empty name has no file of its own: LookupRegionNameIn gives nothing for it.
    for (const auto& [code, name] : ProvinceTable)
        if (!name.empty())
            LoadProvince(dataDir, code, name);
    BuildDigitTables();
}

void RegionIndex::LoadProvince(const std::string& dataDir, const std::string& code, const std::string& name)
{
    Province& province = m_provinces[code];
    province.name = name;
    Map<std::string> cityParts;   // " name" of every line, by codes of up to four characters
    province.opened = ReadRegionLines(RegionFileIn(dataDir, name), [&](const RegionLine& line) {
        // Only codes that a number of this province can ask for.
        if (line.code.size() > 6 || line.code.compare(0, 2, code) != 0)
            return false;
        CodeAnswers& answers = m_codes[line.code];
        if (!answers.hasCounty) {
            answers.hasCounty = true;
            if (line.code.size() <= 4) {
                answers.asCounty = name + " " + line.name + " " + line.name;
            } else {
                const auto before = cityParts.find(std::string_view(line.code).substr(0, 4));
                const std::string cities = before == cityParts.end() ? std::string() : before->second;
                answers.asCounty = name + cities + " " + line.name;
            }
        }
        if (line.code.size() <= 4)
            cityParts[line.code].append(" ").append(line.name);
        return false;
    });
    if (!province.opened)
        return;
    ++m_openedFiles;
    for (const auto& [cityCode, parts] : cityParts) {
        CodeAnswers& answers = m_codes[cityCode];
        answers.hasCity = true;
        answers.asCity = name + parts;
    }
}

void RegionIndex::BuildDigitTables()
{
    m_digitTables = {};
    m_countyBlocks.clear();
    m_answerText.clear();
    m_answers.assign(1, Span{0, 0});
    const auto keep = [this](const std::string& answer) {
        m_answers.push_back({static_cast<uint32_t>(m_answerText.size()), static_cast<uint32_t>(answer.size())});
        m_answerText.append(answer);
        return static_cast<uint16_t>(m_answers.size() - 1);
    };
    for (const auto& [code, province] : m_provinces)
        if (code.size() == 2 && AllDigits(code))
            m_digitTables[DigitsValue(code)].province = &province;
    for (const auto& [code, answers] : m_codes) {
        if ((code.size() != 6 && code.size() != 4) || !AllDigits(code) || m_answers.size() >= UINT16_MAX - 1)
            continue;
        DigitTables& tables = m_digitTables[DigitsValue(code.substr(0, 2))];
        const std::size_t city = DigitsValue(code.substr(2, 2));
        if (code.size() == 4 && answers.hasCity) {
            tables.cities[city] = keep(answers.asCity);
        } else if (code.size() == 6 && answers.hasCounty) {
            if (tables.countyBlocks[city] == 0) {
                m_countyBlocks.emplace_back().fill(0);
                tables.countyBlocks[city] = static_cast<uint16_t>(m_countyBlocks.size());
            }
            m_countyBlocks[tables.countyBlocks[city] - 1][DigitsValue(code.substr(4))] = keep(answers.asCounty);
        }
    }
}

// The answer for a number beginning with six digits, from the tables alone.
bool RegionIndex::LookupDigits(std::string_view number, std::string& place) const
{
    if (number.size() < 6 || !AllDigits(number.substr(0, 6)) || m_answers.size() >= UINT16_MAX - 1 ||
        m_countyBlocks.size() >= UINT16_MAX - 1)
        return false;
    const DigitTables& tables = m_digitTables[DigitsValue(number.substr(0, 2))];
    if (!tables.province || !tables.province->opened) {
        place.clear();
        return true;
    }
    const std::size_t city = DigitsValue(number.substr(2, 2));
    const uint16_t block = tables.countyBlocks[city];
    uint16_t answer = block == 0 ? 0 : m_countyBlocks[block - 1][DigitsValue(number.substr(4, 2))];
    if (answer == 0)
        answer = tables.cities[city];
    if (answer == 0)
        place.assign(tables.province->name);
    else
        place.assign(m_answerText, m_answers[answer].offset, m_answers[answer].size);
    return true;
}

const RegionIndex::Province* RegionIndex::FindProvince(std::string_view number) const
{
    const auto found = m_provinces.find(number.substr(0, 2));
    if (found == m_provinces.end() || !found->second.opened)
        return nullptr;
    return &found->second;
}

void RegionIndex::Lookup(std::string_view number, std::string& place) const
{
    if (LookupDigits(number, place))
        return;
    const Province* province = FindProvince(number);
    if (!province) {
        place.clear();
        return;
    }
    const std::string_view countyCode = number.substr(0, 6);
    const auto county = m_codes.find(countyCode);
    if (county != m_codes.end() && county->second.hasCounty) {
        place.assign(county->second.asCounty);
        return;
    }
    if (countyCode.size() <= 4) {
        place.assign(province->name);
        return;
    }
    const auto city = m_codes.find(number.substr(0, 4));
    place.assign(city != m_codes.end() && city->second.hasCity ? city->second.asCity : province->name);
}

std::string RegionIndex::Lookup(std::string_view number) const
{
    std::string place;
    Lookup(number, place);
    return place;
}

bool RegionIndex::HasPlace(std::string_view number) const
{
    if (number.size() >= 2 && AllDigits(number.substr(0, 2))) {
        const Province* province = m_digitTables[DigitsValue(number.substr(0, 2))].province;
        return province && province->opened;
    }
    return FindProvince(number) != nullptr;
}

bool RegionIndex::HasCounty(std::string_view number) const
{
    if (number.size() < 6)
        return false;
    const std::string_view code = number.substr(0, 6);
    if (AllDigits(code) && m_answers.size() < UINT16_MAX - 1 && m_countyBlocks.size() < UINT16_MAX - 1) {
        const DigitTables& tables = m_digitTables[DigitsValue(code.substr(0, 2))];
        if (!tables.province || !tables.province->opened)
            return false;
        const uint16_t block = tables.countyBlocks[DigitsValue(code.substr(2, 2))];
        return block != 0 && m_countyBlocks[block - 1][DigitsValue(code.substr(4, 2))] != 0;
    }
    const auto county = m_codes.find(code);
    return FindProvince(code) && county != m_codes.end() && county->second.hasCounty;
}

std::string RegionIndex::PrefixPlace(std::string_view prefix) const
{
    const Province* province = FindProvince(prefix);
    if (!province)
        return {};
    if (prefix.size() == 4) {
        const auto city = m_codes.find(prefix);
        if (city != m_codes.end() && city->second.hasCity)
            return city->second.asCity;
    }
    return province->name;
}

}  // namespace velmora
