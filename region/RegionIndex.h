#pragma once
// Every province's region file read once, answering as LookupRegionNameIn does.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velmora {

class RegionIndex {
public:
    RegionIndex() = default;
    // The tables point into the maps: a copy would point into the original.
    RegionIndex(const RegionIndex&) = delete;
    RegionIndex& operator=(const RegionIndex&) = delete;

    // Reads the file of every province of ProvinceTable in dataDir (ending in '/').
    // FillProvinceTable() must have run. Loading again replaces what was loaded.
    void Load(const std::string& dataDir);

    // Exactly LookupRegionNameIn(dataDir, number) as of the load; place gets the text.
    // Allocates nothing once place has room for the answer.
    void Lookup(std::string_view number, std::string& place) const;
    std::string Lookup(std::string_view number) const;

    // Whether Lookup gives a non-empty text: the province is known and its file was read.
    bool HasPlace(std::string_view number) const;

    // Whether a line of the region data has the number's first six characters as its code:
    // the county is in the data, without falling back to its city or province.
    bool HasCounty(std::string_view number) const;

    // The place of a number that begins with this 2- or 4-character prefix and whose
    // county is not in the file: the province alone, or the province and its city lines.
    // Empty when the province is unknown or has no file.
    std::string PrefixPlace(std::string_view prefix) const;

    // Number of province files that could be opened.
    std::size_t OpenedFiles() const { return m_openedFiles; }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    template <typename T>
    using Map = std::unordered_map<std::string, T, Hash, std::equal_to<>>;

    // The answers for a query whose first six characters (or fewer) are this code.
    struct CodeAnswers {
        std::string asCounty;   // the code is the county part: first line of that code found
        std::string asCity;     // the code is only the city part: province and all its lines' names
        bool hasCounty = false;
        bool hasCity = false;
    };
    struct Province {
        std::string name;
        bool opened = false;
    };
    // The same answers for numbers that begin with six digits: indexes into m_answers, 0 for
    // none. Small, so that building them touches little memory.
    using DigitBlock = std::array<uint16_t, 100>;
    struct DigitTables {
        const Province* province = nullptr;
        DigitBlock cities{};        // by digits 3-4
        DigitBlock countyBlocks{};  // by digits 3-4: 1 + index into m_countyBlocks, 0 for none
    };

    void LoadProvince(const std::string& dataDir, const std::string& code, const std::string& name);
    void BuildDigitTables();
    const Province* FindProvince(std::string_view number) const;
    bool LookupDigits(std::string_view number, std::string& place) const;

    Map<Province> m_provinces;     // by two-character province code
    Map<CodeAnswers> m_codes;      // by line code, only codes that begin with their province code
    std::size_t m_openedFiles = 0;
    std::array<DigitTables, 100> m_digitTables;   // by a two-digit province code
    std::vector<DigitBlock> m_countyBlocks;        // by digits 5-6
    // Copies of the answers the tables name, side by side, so that a lookup reads one place.
    struct Span {
        uint32_t offset;
        uint32_t size;
    };
    std::string m_answerText;
    std::vector<Span> m_answers;   // [0] unused
};

}  // namespace velmora
