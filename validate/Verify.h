#pragma once
// Checking and decoding a typed identity number.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/Digits.h"
#include "velmora/idnumber/IdNumber.h"
#include "velmora/idnumber/NumberFields.h"

namespace velmora {

class RegionIndex;

inline constexpr char VerifyMessageCaption[] = "青石行者KOV温馨提示";
inline constexpr char WrongLengthMessage[] = "位数不对哦!";
inline constexpr char WrongNumberMessage[] = "错误的身份证号";
inline constexpr char NoPlaceMessage[] = "找不到相关地址信息";

// Why a number failed, in the order the checks run.
enum class VerifyReason { None, Length, Digits, Date, CheckChar, Region };

// What VerifyNumber decides about a text, without the four fields it shows; sixteen bytes,
// so that it is returned in registers.
struct Verdict {
    const char* message = nullptr;   // the message box text; nullptr when valid
    VerifyReason reason = VerifyReason::None;
    char expectedCheck = '\0';       // the right check character, for VerifyReason::CheckChar
    bool valid() const { return reason == VerifyReason::None; }
};

// The verdict with the four fields the dialog shows for a valid number.
struct VerifyResult : Verdict {
    ResultFields fields;   // the four fields when valid; unspecified otherwise
};

// Gives the place text of a number (empty when not found) into place.
using PlaceLookup = std::function<void(std::string_view number, std::string& place)>;

// Drops leading and trailing space, tab, LF, VT, FF and CR.
std::string_view TrimWhiteSpace(std::string_view text);

// The verdict on a typed text. 18 bytes: digits, date, check character, then region
// (NoPlaceMessage). 15 bytes: digits, date (19YY), then region (WrongNumberMessage).
// Lengths count GBK bytes; other lengths: WrongLengthMessage.
void VerifyNumber(std::string_view typed, const PlaceLookup& lookup, VerifyResult& out);
// The same with LookupRegionName of the working directory's region files (the dialog's
// way: ProvinceTable must have been filled).
VerifyResult VerifyNumber(std::string_view typed);
// The same with the places of a loaded region index; nothing else needs to be set up.
VerifyResult VerifyNumber(std::string_view typed, const RegionIndex& index);

const char* VerifyReasonName(VerifyReason reason);

// The white space that TrimWhiteSpace drops.
inline bool IsWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }


// The verdict of a text that failed CheckNumberForm's checks for reason (Length: its length
// or, when that is right, its characters, counted as VerifyNumber counts them).
Verdict FormFailure(std::string_view number, VerifyReason reason, char expected = '\0');

// The checks of VerifyNumber that need no region data, on the trimmed text: length, digits,
// date, check character. Valid means that only the region is left to ask. Inline, so that a
// bulk run's loop holds it whole; the failures are made out of line.
// A text of 15 or 18 bytes whose first 15 or 17 are digits is ASCII but perhaps for its 18th
// byte, which counts as one GBK byte whatever it is (a lone byte of a UTF-8 sequence): so its
// length is its size, and only other texts need measuring in GBK.
inline Verdict CheckNumberForm(std::string_view number)
{
    const bool longForm = number.size() == 18;
    if (!longForm && number.size() != 15)
        return FormFailure(number, VerifyReason::Length);
    int sum = 0;
    if (longForm ? !WeightedDigitSum(number.data(), sum) : !AllDigits(number))
        return FormFailure(number, VerifyReason::Length);
    // The date's digits, read without a loop.
    const auto twoDigits = [](const char* digits) { return (digits[0] - '0') * 10 + (digits[1] - '0'); };
    const char* date = number.data() + 6;
    const int year = longForm ? twoDigits(date) * 100 + twoDigits(date + 2) : FirstFifteenDigitYear + twoDigits(date);
    const char* monthDay = date + (longForm ? 4 : 2);
    if (!IsRealDate(year, twoDigits(monthDay), twoDigits(monthDay + 2)))
        return FormFailure(number, VerifyReason::Date);
    if (longForm && number[17] != CheckCharTable[sum % 11])
        return FormFailure(number, VerifyReason::CheckChar, CheckCharTable[sum % 11]);
    return {};
}
// The verdict on a number that passed CheckNumberForm but has no place.
Verdict NoPlaceVerdict(std::string_view number);

// VerifyNumber's verdict and reason, without building the fields: hasPlace(number) answers
// whether the lookup would give a non-empty place. A template, so that a bulk run pays no
// indirect call per number.
template <typename HasPlace>
Verdict JudgeNumber(std::string_view typed, const HasPlace& hasPlace)
{
    // Lines of a list seldom carry white space: the common case needs no call.
    const bool trimmed = typed.empty() || (!IsWhiteSpace(typed.front()) && !IsWhiteSpace(typed.back()));
    const std::string_view number = trimmed ? typed : TrimWhiteSpace(typed);
    const Verdict form = CheckNumberForm(number);
    if (form.valid() && !hasPlace(number))
        return NoPlaceVerdict(number);
    return form;
}

}  // namespace velmora
