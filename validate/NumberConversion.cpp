/*
 * Judges a typed text and, if it is valid, builds the number's form of the other length. The
 * overload taking a lookup does this work; the one taking region rules calls it, then withdraws
 * the result for an accepted document kind. The last two functions word a refusal.
 */
#include "velmora/validate/NumberConversion.h"

#include "velmora/idnumber/IdNumber.h"

namespace velmora {

std::string ToLongForm(std::string_view number15)
{
    std::string number;
    number.reserve(18);
    // 110105491231002 becomes 11010519491231002, and its check character X can be computed only
    // once these 17 digits stand.
    number.append(number15.substr(0, 6)).append("19").append(number15.substr(6, 9));
    number.push_back(CheckCharOf(number));
    return number;
}

std::string ToShortForm(std::string_view number18)
{
    std::string number;
    number.reserve(15);
    number.append(number18.substr(0, 6)).append(number18.substr(8, 9));
    return number;
}

void ConvertNumber(std::string_view typed, const PlaceLookup& lookup, ConversionResult& out)
{
    // A reused out must not keep an earlier conversion past the early return.
    out.outsideCentury = false;
    out.document = nullptr;
    out.converted.clear();
    VerifyNumber(typed, lookup, out.verdict);
    if (!out.verdict.valid())
        return;
    const std::string& number = out.verdict.fields.number;
    if (number.size() == 15) {
        out.converted = ToLongForm(number);
    } else if (number.compare(6, 2, "19") == 0) {
        out.converted = ToShortForm(number);
    } else {
        // A birth in 2001 would shorten to 01, which a 15-digit number reads as 1901.
        out.outsideCentury = true;
    }
}

void ConvertNumber(std::string_view typed, const RegionRules& rules, ConversionResult& out)
{
    ConvertNumber(typed, rules.Lookup(), out);
    if (out.verdict.valid()) {
        if (const DocumentKind* kind = rules.DocumentOf(out.verdict.fields.number)) {
            out.document = kind;
            out.outsideCentury = false;
            out.converted.clear();
        }
    }
}

const char* ConversionReasonName(const ConversionResult& result)
{
    if (result.document)
        return OneFormReason;
    return result.outsideCentury ? OutsideCenturyReason : VerifyReasonName(result.verdict.reason);
}

std::string RefusalMessage(const ConversionResult& result)
{
    if (result.document)
        return std::string(result.document->printedKind) + "号码只有" + std::to_string(result.document->length) +
               "位形式";
    return OutsideCenturyMessage;
}

}  // namespace velmora
