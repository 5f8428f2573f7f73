#pragma once
// Building a 15- or 18-digit number from its parts.
#include <string>
#include <string_view>

#include "velmora/idnumber/IdNumber.h"

namespace velmora {

inline constexpr char GenerateMessageCaption[] = "青石行者KOV温馨提醒";
inline constexpr char GenerateMissingMessage[] =
    "请填写完整的基本信息以进行生成。否则请按\"随机生成\"按进行随机生成!";

// Radio index of the length group: 0 is 15 digits, 1 is 18 digits.
inline constexpr int LengthIndex15 = 0;
inline constexpr int LengthIndex18 = 1;

// Whether region code, year, month and day are all present (asked in that order).
bool HasAllParts(const CIdNumber& record);

// The number of length 18: region, year (four digits), month and day (two digits each),
// sequence (three digits) and check character; of length 15: region, the year's last two
// digits, month, day and sequence. Empty for another length, or for a year, month, day or
// sequence that is negative or has more digits than its place.
std::string AssembleNumber(std::string_view region, int year, int month, int day, int sequence, int length);

// The same into out (room for 18 characters) for parts known to fit: a six-digit region, a
// year of 0-9999 (the 1900s for 15 digits), a real month and day, a sequence of 0-999.
// Returns the length written, 15 or 18. For making many numbers without a text each.
std::size_t AssembleNumberInto(char* out, std::string_view region, int year, int month, int day, int sequence,
                               bool fifteenDigits);
// The same with the birth date as the number writes it: YYYYMMDD for 18 characters, YYMMDD
// for 15.
std::size_t AssembleNumberInto(char* out, std::string_view region, std::string_view dateDigits, int sequence);

// The same from the record's parts (year, month and day read with atoi) and the radio index
// of the length group; empty for any other length index.
std::string AssembleNumber(const CIdNumber& record, int lengthIndex);

}  // namespace velmora
