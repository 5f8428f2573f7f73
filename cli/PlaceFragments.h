#pragma once
// The place of every six-digit region code as one output format writes it, made the first time
// a number of the code's province is asked about and kept in a flat table by the code's digits,
// so that a valid line costs one table load and one copy instead of building and escaping its
// place again.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "velmora/region/RegionIndex.h"

namespace velmora {

class PlaceFragments {
public:
    using MakeFragment = void (*)(std::string& out, std::string_view place);

    // index must outlive this; make turns a place text into its fragment.
    PlaceFragments(const RegionIndex& index, MakeFragment make);
    ~PlaceFragments();
    PlaceFragments(const PlaceFragments&) = delete;
    PlaceFragments& operator=(const PlaceFragments&) = delete;

    // Fragments longer than this are not kept (a hostile region file can give places of any
    // length, and a table of them would grow with codes times places).
    static constexpr std::size_t LongestKept = 1024;

    // The fragment of the place RegionIndex::Lookup gives a number whose first six characters
    // are digits; empty when it gives none; nothing when the fragment is too long to be kept.
    std::optional<std::string_view> Of(std::string_view number)
    {
        const std::size_t province = Digit(number[0]) * 10 + Digit(number[1]);
        const Province* table = m_provinces[province].get();
        if (!table)
            table = Prepare(province, number);
        const uint16_t span = table->spans[Digit(number[2]) * 1000 + Digit(number[3]) * 100 + Digit(number[4]) * 10 +
                                       Digit(number[5])];
        if (span == LongMark)
            return std::nullopt;
        return table->views[span];
    }

private:
    static constexpr uint16_t LongMark = 0xFFFF;
    // The fragments of one province, each kept once; spans index views: 0 (an empty view) for
    // no place, LongMark for a fragment too long to keep.
    struct Province {
        std::string text;
        std::vector<std::string_view> views{std::string_view()};
        std::array<uint16_t, 10000> spans{};
    };

    static std::size_t Digit(char c) { return static_cast<std::size_t>(c - '0'); }
    const Province* Prepare(std::size_t province, std::string_view number);

    const RegionIndex& m_index;
    MakeFragment m_make;
    std::array<std::unique_ptr<Province>, 100> m_provinces;
};

}  // namespace velmora
