#pragma once
// Records that Generate refuses although every part is present.
#include <string>

#include "velmora/idnumber/IdNumber.h"

namespace velmora {

inline constexpr char GenerateFifteenDigitYearMessage[] =
    "15位身份证号只能表示1900年至1999年出生的人，请改选18位或重新选择出生年!";

// Whether a year can stand in a number of this length: the 15-digit form reads its
// two-digit year as 19YY, so it carries 1900-1999 only. Any year fits 18 digits.
bool YearFitsLength(int year, int lengthIndex);

// The refusal of a date that does not exist names it, as the record holds it: the month
// or day list may show nothing at that moment. "1999年02月29日不存在，请重新选择日!"
std::string NoSuchDateMessage(const std::string& year, const std::string& month, const std::string& day);

// Why a record with all its parts cannot become a number of this length: its date does
// not exist (the lists keep month and day when the year or month changes), or its year
// does not fit the length. Empty when it can.
std::string GenerateRefusal(const CIdNumber& record, int lengthIndex);

}  // namespace velmora
