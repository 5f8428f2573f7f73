/*
 * Turns a typed text into a verdict and, for a valid number, its fields. VerifyNumber trims the
 * text, runs the inline form checks and asks the lookup for a place only when they pass. The
 * failure helpers here supply the messages, also for the header's inline checks and template. The
 * two short overloads differ only in where the place comes from.
 */
#include "velmora/validate/Verify.h"

#include <array>
#include <cstdint>

#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/Digits.h"
#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/GbkCodec.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionIndex.h"

namespace velmora {

namespace {

bool AllAscii(std::string_view text)
{
    // Where char is signed, a byte from 0x80 up is negative and would pass as ASCII without the
    // cast.
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

Verdict Failure(VerifyReason reason, const char* message)
{
    Verdict verdict;
    verdict.reason = reason;
    verdict.message = message;
    return verdict;
}

// The first failure of a text that is not 15 or 18 bytes with a body of digits: its length,
// counted in GBK bytes, or else its characters.
Verdict LengthOrDigitsFailure(std::string_view number)
{
    // Nine Chinese characters are 27 bytes in UTF-8 but 18 in GBK, so they fail by Digits, not
    // Length.
    const std::size_t length = AllAscii(number) ? number.size() : GbkByteLength(number);
    if (length != 18 && length != 15)
        return Failure(VerifyReason::Length, WrongLengthMessage);
    return Failure(VerifyReason::Digits, WrongNumberMessage);
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    // A text of white space alone ends with begin equal to end and gives an empty view.
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

Verdict FormFailure(std::string_view number, VerifyReason reason, char expected)
{
    // CheckNumberForm passes Length for a bad character as well, so the real reason is settled
    // here.
    if (reason == VerifyReason::Length)
        return LengthOrDigitsFailure(number);
    Verdict verdict = Failure(reason, WrongNumberMessage);
    verdict.expectedCheck = expected;
    return verdict;
}

Verdict NoPlaceVerdict(std::string_view number)
{
    return Failure(VerifyReason::Region, number.size() == 18 ? NoPlaceMessage : WrongNumberMessage);
}

void VerifyNumber(std::string_view typed, const PlaceLookup& lookup, VerifyResult& out)
{
    const std::string_view number = TrimWhiteSpace(typed);
    Verdict verdict = CheckNumberForm(number);
    if (verdict.valid()) {
        lookup(number, out.fields.place);
        if (out.fields.place.empty())
            verdict = NoPlaceVerdict(number);
        else
            FillNumberFields(number, out.fields);
    }
    // Assigns the Verdict part alone, so after a failure fields may still hold an earlier number's
    // values.
    static_cast<Verdict&>(out) = verdict;
}

VerifyResult VerifyNumber(std::string_view typed)
{
    VerifyResult result;
    VerifyNumber(typed, [](std::string_view number, std::string& place) {
        place = LookupRegionName(std::string(number));
    }, result);
    return result;
}

VerifyResult VerifyNumber(std::string_view typed, const RegionIndex& index)
{
    VerifyResult result;
    VerifyNumber(typed, [&index](std::string_view number, std::string& place) { index.Lookup(number, place); },
                 result);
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
    // Reached only by a value outside the enumerators.
    return "";
}

}  // namespace velmora
