#include "velmora/generate/BirthRange.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "velmora/generate/AgeRange.h"
#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/Digits.h"

namespace velmora {

namespace {

using namespace std::chrono;

sys_days Day(int y, int m, int d)
{
    return sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)));
}

// The parts of YYYY, YYYY-MM or YYYY-MM-DD (month and day of one or two digits), or none
// when the text has another form.
std::vector<int> DateParts(std::string_view text)
{
    std::vector<int> parts;
    for (std::size_t maxDigits = 4;; maxDigits = 2) {
        const std::string_view part = text.substr(0, text.find('-'));
        const std::size_t minDigits = parts.empty() ? 4 : 1;
        if (part.size() < minDigits || part.size() > maxDigits || !AllDigits(part) || parts.size() == 3)
            return {};
        parts.push_back(static_cast<int>(DigitsValue(part)));
        if (part.size() == text.size())
            return parts;
        text.remove_prefix(part.size() + 1);
    }
}

sys_days DayOf(CivilDate date) { return Day(date.year, date.month, date.day); }

}  // namespace

int LastBirthYear()
{
    const year_month_day today{floor<days>(system_clock::now())};
    return static_cast<int>(today.year()) + 100;
}

bool ParseBirthRange(const std::optional<std::string>& birth, bool fifteenDigits, BirthRange& range,
                     QuoteText quote, std::string& error)
{
    if (!birth) {
        range = {Day(FirstListYear, 1, 1), Day(fifteenDigits ? LastFifteenDigitYear : LastListYear, 12, 31)};
        return true;
    }
    const std::vector<int> parts = DateParts(*birth);
    if (parts.empty()) {
        error = "--birth " + quote(*birth) + " is not a date YYYY, YYYY-MM or YYYY-MM-DD";
        return false;
    }
    const bool hasMonth = parts.size() >= 2;
    const bool hasDay = parts.size() == 3;
    const int y = parts[0];
    const int m = hasMonth ? parts[1] : 0;
    const int d = hasDay ? parts[2] : 0;
    if ((hasMonth && (m < 1 || m > 12)) || (hasDay && !IsRealDate(y, m, d))) {
        error = "--birth " + quote(*birth) + " is not a real date";
        return false;
    }
    if (y < FirstBirthYear || y > LastBirthYear()) {
        error = "--birth " + quote(*birth) + " is outside the years " + std::to_string(FirstBirthYear) + " to " +
                std::to_string(LastBirthYear());
        return false;
    }
    if (fifteenDigits && !IsFifteenDigitYear(y)) {
        error = "a 15-digit number holds a birth year of the 1900s only, and --birth " + quote(*birth) + " is not one";
        return false;
    }
    if (hasDay)
        range = {Day(y, m, d), Day(y, m, d)};
    else if (hasMonth)
        range = {Day(y, m, 1), Day(y, m, DaysInMonth(y, m))};
    else
        range = {Day(y, 1, 1), Day(y, 12, 31)};
    return true;
}

bool NarrowToAges(const std::optional<std::string>& ages, const std::optional<std::string>& on,
                  const std::optional<std::string>& birth, bool fifteenDigits, BirthRange& range, QuoteText quote,
                  std::string& error)
{
    if (!ages) {
        if (on)
            error = "--on gives the day of the ages of --age, and needs it";
        return !on;
    }
    const std::optional<AgeRange> wanted = ParseAgeRange(*ages, MaxAge);
    if (!wanted) {
        error = "--age is MIN-MAX or N, whole years up to " + std::to_string(MaxAge) + " with MIN <= MAX, not " +
                quote(*ages);
        return false;
    }
    const std::optional<CivilDate> day = on ? ParseIsoDate(*on) : Today();
    if (!day) {
        error = "--on " + quote(*on) + " is not a real date YYYY-MM-DD";
        return false;
    }
    if (!birth)
        range = fifteenDigits ? BirthRange{Day(FirstFifteenDigitYear, 1, 1), Day(LastFifteenDigitYear, 12, 31)}
                              : BirthRange{Day(FirstBirthYear, 1, 1), Day(LastBirthYear(), 12, 31)};
    const BirthSpan span = BirthDatesForAges(*wanted, *day);
    range.first = std::max(range.first, DayOf(span.first));
    range.last = std::min(range.last, DayOf(span.last));
    if (range.first > range.last) {
        error = "no birth date gives an age of " + *ages + " on " + IsoDateText(*day) +
                (birth ? " within --birth " + *birth
                       : " within the birth years " + std::to_string(fifteenDigits ? FirstFifteenDigitYear : FirstBirthYear) +
                             " to " + std::to_string(fifteenDigits ? LastFifteenDigitYear : LastBirthYear()));
        return false;
    }
    return true;
}

}  // namespace velmora
