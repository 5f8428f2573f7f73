/*
 * Turns the --birth text into an inclusive range of days, or gives a default range when there is
 * none. The checks run from the text's form to the real date to the allowed years, and range is
 * written only once all have passed.
 */
#include "BirthRange.h"

#include <regex>

#include "Diagnostics.h"
#include "velmora/idnumber/Calendar.h"

namespace velmora {

namespace {

using namespace std::chrono;

sys_days Day(int y, int m, int d)
{
    return sys_days(year(y) / month(static_cast<unsigned>(m)) / day(static_cast<unsigned>(d)));
}

}  // namespace

int LastBirthYear()
{
    // The system clock counts in UTC, so the year changes at midnight UTC, not local time.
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
    // The day group is nested in the month group, so a day never matches without a month. The
    // digit limits also keep stoi from overflowing.
    static const std::regex pattern(R"((\d{4})(?:-(\d{1,2})(?:-(\d{1,2}))?)?)");
    std::smatch parts;
    if (!std::regex_match(*birth, parts, pattern)) {
        error = "--birth " + Quoted(*birth) + " is not a date YYYY, YYYY-MM or YYYY-MM-DD";
        return false;
    }
    const int y = std::stoi(parts[1]);
    const int m = parts[2].matched ? std::stoi(parts[2]) : 0;
    const int d = parts[3].matched ? std::stoi(parts[3]) : 0;
    if ((parts[2].matched && (m < 1 || m > 12)) || (parts[3].matched && !IsRealDate(y, m, d))) {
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
    // The finest part given decides the range: "2024-2" runs from 1 to 29 February 2024, "2024"
    // from 1 January to 31 December.
    if (parts[3].matched)
        range = {Day(y, m, d), Day(y, m, d)};
    else if (parts[2].matched)
        range = {Day(y, m, 1), Day(y, m, DaysInMonth(y, m))};
    else
        range = {Day(y, 1, 1), Day(y, 12, 31)};
    return true;
}

}  // namespace velmora
