#pragma once
// Checking and decoding a typed identity number.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "idnumber/NumberFields.h"

namespace velmora {

inline constexpr char VerifyMessageCaption[] = "青石行者KOV温馨提示";
inline constexpr char WrongLengthMessage[] = "位数不对哦!";
inline constexpr char WrongNumberMessage[] = "错误的身份证号";
inline constexpr char NoPlaceMessage[] = "找不到相关地址信息";

// Why a number failed, in the order the checks run.
enum class VerifyReason { None, Length, Digits, Date, CheckChar, Region };

struct VerifyResult {
    VerifyReason reason = VerifyReason::None;
    const char* message = nullptr;   // the message box text; nullptr when valid
    char expectedCheck = '\0';       // the right check character, for VerifyReason::CheckChar
    ResultFields fields;             // the four fields when valid; unspecified otherwise
    bool valid() const { return reason == VerifyReason::None; }
};

// Gives the place text of a number (empty when not found) into place.
using PlaceLookup = std::function<void(std::string_view number, std::string& place)>;

// Drops leading and trailing space, tab, LF, VT, FF and CR.
std::string_view TrimWhiteSpace(std::string_view text);

// The verdict on a typed text. 18 bytes: digits, date, check character, then region
// (NoPlaceMessage). 15 bytes: digits, date (19YY), then region (WrongNumberMessage).
// Lengths count GBK bytes; other lengths: WrongLengthMessage.
void VerifyNumber(std::string_view typed, const PlaceLookup& lookup, VerifyResult& out);
// The same with LookupRegionName of the working directory's region files.
VerifyResult VerifyNumber(std::string_view typed);

const char* VerifyReasonName(VerifyReason reason);

}  // namespace velmora
