/*
 * Makes the entries of the month and day lists, counted from 1 without padding, and the two-digit
 * form of a chosen entry.
 */
#include "velmora/generate/BirthDate.h"

#include <cstdlib>

#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/IdNumber.h"

namespace velmora {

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
    // Year "1999" with month "02" gives 28 entries, year "2000" gives 29; atoi reads the padded
    // month as decimal.
    return DecimalEntries(DaysInMonth(std::atoi(yearText.c_str()), std::atoi(monthText.c_str())));
}

}  // namespace velmora
