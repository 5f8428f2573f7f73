#include "generate/BirthDate.h"

#include <cstdlib>

#include "idnumber/IdNumber.h"

namespace {
constexpr int DaysPerMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    if (month < 1 || month > 12)
        return 0;
    if (month == 2 && IsLeapYear(year))
        return 29;
    return DaysPerMonth[month - 1];
}

bool IsRealDate(int year, int month, int day)
{
    return day >= 1 && day <= DaysInMonth(year, month);
}

std::string PadToTwoDigits(const std::string& entryText)
{
    return entryText.size() == 1 ? "0" + entryText : entryText;
}

static std::vector<std::string> DecimalEntries(int last)
{
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(last));
    for (int value = 1; value <= last; ++value)
        entries.push_back(IntToDecimalString(value));
    return entries;
}

std::vector<std::string> MonthEntries()
{
    return DecimalEntries(12);
}

std::vector<std::string> DayEntries(const std::string& yearText, const std::string& monthText)
{
    return DecimalEntries(DaysInMonth(std::atoi(yearText.c_str()), std::atoi(monthText.c_str())));
}
