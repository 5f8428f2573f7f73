#pragma once
// Whether a number has a place under the region rules, answered from small tables.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "velmora/idnumber/Digits.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

// Under the dialog's rules a number whose province is known and whose province file can be
// read always has a place (at least the province's name), and no other number has one: the
// answer depends on the first two characters alone. Under widened rules it depends on the
// first six characters and, when a document kind is accepted, on the length (a kind has a
// length of its own); without a kind the table is kept by code alone, half the size, which the
// cache holds better (every line of --invalid-only --history reads it). Either
// way each answer is asked of the rules once, when first needed (so that only the province
// files a run needs are read), and kept in a table. One object per thread: it fills its
// tables as it goes.
class RegionPresence {
public:
    explicit RegionPresence(const RegionRules& rules);

    // Exactly rules.Status(number) != RegionStatus::Unknown.
    bool operator()(std::string_view number) const
    {
        if (!m_widened && number.size() >= 2 && IsDigit(number[0]) && IsDigit(number[1]))
            return Kept(m_byProvince[DigitsValue(number.substr(0, 2))], number);
        if (m_widened && (number.size() == 18 || number.size() == 15) && AllDigits(number.substr(0, 6)))
            return KeptByCode(m_byLength ? DigitsValue(number.substr(0, 6)) * 2 + (number.size() == 18)
                                         : DigitsValue(number.substr(0, 6)),
                              number);
        return Ask(number);
    }

private:
    enum Answer : uint8_t { Unasked, Absent, Present };

    bool Ask(std::string_view number) const { return m_rules.Status(number) != RegionStatus::Unknown; }
    bool Kept(Answer& answer, std::string_view number) const
    {
        if (answer == Unasked)
            answer = Ask(number) ? Present : Absent;
        return answer == Present;
    }
    // Two bits per code, asked and present, so that the codes of a city share a cache line.
    bool KeptByCode(std::size_t key, std::string_view number) const
    {
        uint64_t& word = m_byCode[key / 32];
        const unsigned shift = key % 32 * 2;
        if ((word >> shift & 1) == 0)
            word |= uint64_t{Ask(number) ? 3u : 1u} << shift;
        return (word >> shift & 2) != 0;
    }

    const RegionRules& m_rules;
    bool m_widened;
    bool m_byLength;   // the widened table is kept by code and length, not by code alone
    mutable std::array<Answer, 100> m_byProvince{};   // by two-digit province code
    mutable std::vector<uint64_t> m_byCode;            // by six-digit code (and length), widened rules only
};

}  // namespace velmora
