#include "BirthRange.h"

#include <string_view>
#include <vector>

#include "Diagnostics.h"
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

}  // namespace

int LastBirthYear()
{
    const year_month_day today{floor<days>(system_clock::now())};
    return static_cast<int>(today.year()) + 100;
}

bool ParseBirthRange(const std::optional<std::string>& birth, bool fifteenDigits, BirthRange& range,
                     std::string& error)
{
    if (!birth) {
        range = {Day(FirstListYear, 1, 1), Day(fifteenDigits ? LastFifteenDigitYear : LastListYear, 12, 31)};
        return true;
    }
    const std::vector<int> parts = DateParts(*birth);
    if (parts.empty()) {
        error = "--birth " + Quoted(*birth) + " is not a date YYYY, YYYY-MM or YYYY-MM-DD";
        return false;
    }
    const bool hasMonth = parts.size() >= 2;
    const bool hasDay = parts.size() == 3;
    const int y = parts[0];
    const int m = hasMonth ? parts[1] : 0;
    const int d = hasDay ? parts[2] : 0;
    if ((hasMonth && (m < 1 || m > 12)) || (hasDay && !IsRealDate(y, m, d))) {
        error = "--birth " + Quoted(*birth) + " is not a real date";
        return false;
    }
    if (y < FirstBirthYear || y > LastBirthYear()) {
        error = "--birth " + Quoted(*birth) + " is outside the years " + std::to_string(FirstBirthYear) + " to " +
                std::to_string(LastBirthYear());
        return false;
    }
    if (fifteenDigits && !IsFifteenDigitYear(y)) {
        error = "a 15-digit number holds a birth year of the 1900s only, and --birth " + Quoted(*birth) + " is not one";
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

}  // namespace velmora
