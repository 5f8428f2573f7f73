#pragma once
// The functions over whole columns of texts, run without the interpreter (the GIL released):
// each row answers as the function of the same name does on that text, a missing row answers
// nothing. Categorical answers are positions in lists that depend only on the rules, never on
// the rows, so that columns of any part of a table fit together.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Functions.h"
#include "TextColumn.h"

namespace velmora::python {

// Every place a valid number can have under a set of rules, sorted, and each six-digit code's
// position in that list, for both lengths (a document kind's code places numbers of its own
// length only). Walking every code once costs a fraction of a second, once per rules.
class PlaceTable {
public:
    explicit PlaceTable(const RegionRules& rules);

    const std::vector<std::string>& places() const { return m_places; }
    // The position of a valid, trimmed number's place in places(); -1 when it has none.
    std::int32_t PlaceOf(std::string_view number) const;

private:
    const RegionRules& m_rules;
    std::vector<std::string> m_places;
    std::vector<std::int32_t> m_byCode;   // 2 * code + (18 characters)
};

// The table of a set of rules, built on first use and kept for the process; safe from threads.
const PlaceTable& PlaceTableOf(const RegionRules& rules);

// The reasons of invalid numbers, in the order the checks run, and the two sexes.
const std::vector<std::string>& ReasonNames();
const std::vector<std::string>& SexNames();

// Days since 1970-01-01, as numpy's datetime64[D] counts them; NotADay is its NaT.
inline constexpr std::int64_t NotADay = INT64_MIN;
std::int64_t DaysSinceEpoch(CivilDate date);
CivilDate DateOfDays(std::int64_t days);

// How a column gives its dates: numpy's days, or pandas' timestamps (nanoseconds since 1970,
// which hold the days from 1677-09-22 to 2262-04-11 only: any other day is NaT there).
enum class DateUnit { Days, Nanoseconds };
std::int64_t DateValue(CivilDate date, DateUnit unit);

void ValidColumn(const TextColumn& column, const RegionRules& rules, bool* valid);
// Positions in ReasonNames(); -1 for a valid or missing row.
void ReasonColumn(const TextColumn& column, const RegionRules& rules, std::int8_t* reason);
void BirthdayColumn(const TextColumn& column, const RegionRules& rules, DateUnit unit, std::int64_t* dates);
// Whole years; NaN without an age.
void AgeColumn(const TextColumn& column, CivilDate on, const RegionRules& rules, double* age);

// Every field at once; place, sex and reason as positions (-1 for none).
struct VerifyColumns {
    bool* valid;
    std::int8_t* reason;
    std::int32_t* place;
    std::int8_t* sex;
    std::int64_t* birthday;
};
void VerifyColumn(const TextColumn& column, const RegionRules& rules, const PlaceTable& places, DateUnit unit,
                  const VerifyColumns& out);

// The answers that are texts: the mask (nothing for a text over the library's MaxTextBytes),
// the 18- and 15-character forms.
using TextAnswers = std::vector<std::optional<std::string>>;
TextAnswers MaskColumn(const TextColumn& column, long long keepFront, long long keepBack);
TextAnswers LongFormColumn(const TextColumn& column, const RegionRules& rules);
TextAnswers ShortFormColumn(const TextColumn& column, const RegionRules& rules);
TextAnswers SuccessorsColumn(const TextColumn& column, const RegionRules& rules);

}  // namespace velmora::python
