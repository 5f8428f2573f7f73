/*
 * Converts between the double a cell holds and the values the functions take: a 15-digit text, a
 * calendar date or a character count. Input that does not fit gives nullopt, which leaves the
 * error to the caller. Both date conversions count days through DaysOf.
 */
#include "CellValues.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace velmora::calc {

namespace {

std::chrono::sys_days DaysOf(CivilDate date)
{
    return std::chrono::year_month_day{std::chrono::year{date.year},
                                       std::chrono::month{static_cast<unsigned>(date.month)},
                                       std::chrono::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

std::optional<std::string> FifteenDigitsOf(double value)
{
    // The negated range also turns away NaN, which fails both comparisons.
    if (!(value >= 1e14 && value < 1e15) || std::floor(value) != value)
        return std::nullopt;
    char digits[32];
    // Exact: whole numbers below 2^53, about 9.0e15, have their own double.
    std::snprintf(digits, sizeof digits, "%.0f", value);
    return std::string(digits);
}

double SerialOf(CivilDate date, CivilDate nullDate)
{
    // With the null date 1899-12-30, 1900-01-01 gives 2; earlier dates than the null date give
    // negatives.
    return static_cast<double>((DaysOf(date) - DaysOf(nullDate)).count());
}

std::optional<CivilDate> DateOfSerial(double serial, CivilDate nullDate)
{
    // Beyond about 3.6 million days the year leaves 1-9999, and std::chrono's range long before a double's.
    if (!std::isfinite(serial) || std::fabs(serial) > 4e6)
        return std::nullopt;
    // floor, unlike a cast alone, rounds down before the null date too: -0.25 becomes day -1.
    const auto day = DaysOf(nullDate) + std::chrono::days(static_cast<long>(std::floor(serial)));
    const std::chrono::year_month_day date{day};
    const int year = static_cast<int>(date.year());
    if (year < 1 || year > 9999)
        return std::nullopt;
    return CivilDate{year, static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(static_cast<unsigned>(date.day()))};
}

std::optional<long long> CountOf(double value)
{
    if (!(value >= 0 && value <= 2147483647.0) || std::floor(value) != value)
        return std::nullopt;
    return static_cast<long long>(value);
}

}  // namespace velmora::calc
