#pragma once
// The Gregorian calendar rules every part of the program checks birth dates with, and the
// years the dialog's year list offers.
namespace velmora {

// The year list runs from FirstListYear to LastListYear.
inline constexpr int FirstListYear = 1950;
inline constexpr int LastListYear = 2049;

// A 15-digit number writes the year with two digits, always of the 1900s.
inline constexpr int FirstFifteenDigitYear = 1900;
inline constexpr int LastFifteenDigitYear = 1999;

constexpr bool IsFifteenDigitYear(int year)
{
    return year >= FirstFifteenDigitYear && year <= LastFifteenDigitYear;
}

constexpr bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of the month in that year (full Gregorian rule); 0 for a month outside 1-12.
constexpr int DaysInMonth(int year, int month)
{
    constexpr int daysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return daysPerMonth[month - 1];
}

// Whether year-month-day is a real date of the Gregorian calendar.
constexpr bool IsRealDate(int year, int month, int day)
{
    return day >= 1 && day <= DaysInMonth(year, month);
}

}  // namespace velmora
