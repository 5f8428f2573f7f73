#pragma once
// The birth-date lists: months, days per month, zero padding.
#include <string>
#include <vector>

namespace velmora {

// A one-character entry text gets a leading "0"; other texts are returned as they are.
std::string PadToTwoDigits(const std::string& entryText);

// "1" to "12".
std::vector<std::string> MonthEntries();
// "1" to N for the stored year text and padded month text (both read with atoi);
// empty when the month is not 1-12.
std::vector<std::string> DayEntries(const std::string& yearText, const std::string& monthText);

}  // namespace velmora
