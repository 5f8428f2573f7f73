#pragma once
// Building a 15- or 18-digit number from the parts of a record.
#include <string>

#include "idnumber/IdNumber.h"

inline constexpr char GenerateMessageCaption[] = "青石行者KOV温馨提醒";
inline constexpr char GenerateMissingMessage[] =
    "请填写完整的基本信息以进行生成。否则请按\"随机生成\"按进行随机生成!";

// Radio index of the length group: 0 is 15 digits, 1 is 18 digits.
inline constexpr int LengthIndex15 = 0;
inline constexpr int LengthIndex18 = 1;

// Whether region code, year, month and day are all present (asked in that order).
bool HasAllParts(const CIdNumber& record);

// The number built from the record: region, year, month, day, sequence and check
// character (18); region, last two year digits, month, day, sequence (15).
// Empty for any other length index.
std::string AssembleNumber(const CIdNumber& record, int lengthIndex);
