#pragma once
// Whether a number has a place under the region rules, answered from small tables.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "idnumber/Digits.h"
#include "validate/RegionRules.h"

namespace velmora {

// Under the dialog's rules a number whose province is known and whose province file was read
// always has a place (at least the province's name), and no other number has one: the answer
// depends on the first two characters alone, so a table of the hundred two-digit codes holds
// it. Under widened rules it depends on the first six characters and on the length (permits
// are 18 characters long): each answer is asked of the rules once and kept.
// One object per thread: it fills its table as it goes.
class RegionPresence {
public:
    explicit RegionPresence(const RegionRules& rules);

    // Exactly rules.Status(number) != RegionStatus::Unknown.
    bool operator()(std::string_view number) const
    {
        if (!m_widened && number.size() >= 2 && IsDigit(number[0]) && IsDigit(number[1]))
            return m_byProvince[DigitsValue(number.substr(0, 2))];
        if (m_widened && (number.size() == 18 || number.size() == 15) && AllDigits(number.substr(0, 6))) {
            const std::size_t key = DigitsValue(number.substr(0, 6)) * 2 + (number.size() == 18);
            if (m_byCode[key] == Unasked)
                m_byCode[key] = Ask(number) ? Present : Absent;
            return m_byCode[key] == Present;
        }
        return Ask(number);
    }

private:
    enum Answer : uint8_t { Unasked, Absent, Present };
    bool Ask(std::string_view number) const { return m_rules.Status(number) != RegionStatus::Unknown; }

    const RegionRules& m_rules;
    bool m_widened;
    std::array<bool, 100> m_byProvince{};
    mutable std::vector<Answer> m_byCode;   // by six-digit code and length, widened rules only
};

}  // namespace velmora
