#include "velmora/validate/NumberConversion.h"

#include "velmora/idnumber/IdNumber.h"

namespace velmora {

std::string ToLongForm(std::string_view number15)
{
    std::string number;
    number.reserve(18);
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

namespace {

// The other form of a valid resident number.
void ConvertValid(ConversionResult& out)
{
    const std::string& number = out.verdict.fields.number;
    if (number.size() == 15) {
        out.converted = ToLongForm(number);
    } else if (number.compare(6, 2, "19") == 0) {
        out.converted = ToShortForm(number);
    } else {
        out.outsideCentury = true;
    }
}

}  // namespace

void ConvertNumber(std::string_view typed, const PlaceLookup& lookup, ConversionResult& out)
{
    out.outsideCentury = false;
    out.document = nullptr;
    out.converted.clear();
    VerifyNumber(typed, lookup, out.verdict);
    if (out.verdict.valid())
        ConvertValid(out);
}

void ConvertNumber(std::string_view typed, const RegionRules& rules, ConversionResult& out)
{
    out.outsideCentury = false;
    out.converted.clear();
    VerifyNumber(typed, rules, out.verdict);
    out.document = out.verdict.valid() ? out.verdict.kind : nullptr;
    if (out.verdict.valid() && !out.document)
        ConvertValid(out);
}

const char* ConversionReasonName(const ConversionResult& result)
{
    if (result.document)
        return OneFormReason;
    return result.outsideCentury ? OutsideCenturyReason : VerifyReasonName(result.verdict.reason);
}

std::string RefusalMessage(const ConversionResult& result)
{
    if (!result.document)
        return OutsideCenturyMessage;
    const bool residentForm = result.document->form == KindForm::Resident;
    return std::string(result.document->printedKind) + (residentForm ? "号码只有18位形式" : "号码只有一种形式");
}

}  // namespace velmora
