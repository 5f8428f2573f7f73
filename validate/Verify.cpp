#include "validate/Verify.h"

#include "idnumber/Calendar.h"
#include "idnumber/Digits.h"
#include "idnumber/IdNumber.h"
#include "region/GbkCodec.h"
#include "region/RegionFile.h"

namespace velmora {

namespace {

bool AllAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Digits only: the callers have checked them.
int NumberAt(std::string_view text, std::size_t offset, std::size_t count)
{
    return static_cast<int>(DigitsValue(text.substr(offset, count)));
}

void Fail(VerifyResult& out, VerifyReason reason, const char* message)
{
    out.reason = reason;
    out.message = message;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text)
{
    constexpr std::string_view whiteSpace = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

void VerifyNumber(std::string_view typed, const PlaceLookup& lookup, VerifyResult& out)
{
    out.reason = VerifyReason::None;
    out.message = nullptr;
    out.expectedCheck = '\0';
    const std::string_view number = TrimWhiteSpace(typed);
    const std::size_t length = AllAscii(number) ? number.size() : GbkByteLength(number);
    if (length != 18 && length != 15)
        return Fail(out, VerifyReason::Length, WrongLengthMessage);

    // Only ASCII text has as many characters as bytes; anything else fails here.
    const bool longForm = length == 18;
    const std::size_t bodyLength = longForm ? 17 : 15;
    if (number.size() != length || !AllDigits(number.substr(0, bodyLength)))
        return Fail(out, VerifyReason::Digits, WrongNumberMessage);

    const int year = longForm ? NumberAt(number, 6, 4) : 1900 + NumberAt(number, 6, 2);
    const std::size_t monthOffset = longForm ? 10 : 8;
    if (!IsRealDate(year, NumberAt(number, monthOffset, 2), NumberAt(number, monthOffset + 2, 2)))
        return Fail(out, VerifyReason::Date, WrongNumberMessage);

    if (longForm) {
        const char expected = CheckCharOf(number);
        if (number[17] != expected) {
            out.expectedCheck = expected;
            return Fail(out, VerifyReason::CheckChar, WrongNumberMessage);
        }
    }

    lookup(number, out.fields.place);
    if (out.fields.place.empty())
        return Fail(out, VerifyReason::Region, longForm ? NoPlaceMessage : WrongNumberMessage);
    FillNumberFields(number, out.fields);
}

VerifyResult VerifyNumber(std::string_view typed)
{
    VerifyResult result;
    VerifyNumber(typed, [](std::string_view number, std::string& place) {
        place = LookupRegionName(std::string(number));
    }, result);
    return result;
}

const char* VerifyReasonName(VerifyReason reason)
{
    switch (reason) {
    case VerifyReason::None: return "valid";
    case VerifyReason::Length: return "length";
    case VerifyReason::Digits: return "digits";
    case VerifyReason::Date: return "date";
    case VerifyReason::CheckChar: return "check character";
    case VerifyReason::Region: return "region";
    }
    return "";
}

}  // namespace velmora
