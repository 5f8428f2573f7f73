#pragma once
// What a spreadsheet cell hands the functions, before any UNO type: nothing (an empty cell),
// a text, or a number. A number cell holds a double, which keeps at most 15 to 17 significant
// digits: an 18-character number has lost its last digits before it arrives, so only a whole
// number of exactly 15 digits stands for a number of that length.
#include <optional>
#include <string>

#include "velmora/idnumber/HolderAge.h"

namespace velmora::calc {

// The 15 digits of a whole number from 100000000000000 to 999999999999999; nothing for any
// other number.
std::optional<std::string> FifteenDigitsOf(double value);

// Dates as a spreadsheet counts them: whole days after the document's null date.
double SerialOf(CivilDate date, CivilDate nullDate);
// The date of a serial number's whole day; nothing outside the years 1-9999.
std::optional<CivilDate> DateOfSerial(double serial, CivilDate nullDate);

// A whole count of characters, 0 or more, that fits an int; nothing otherwise.
std::optional<long long> CountOf(double value);

}  // namespace velmora::calc
