#include "velmora/functions/IdcardFunctions.h"

#include <stdexcept>

#include "velmora/idnumber/Digits.h"
#include "velmora/idnumber/NumberMask.h"
#include "velmora/functions/BuiltInRules.h"
#include "velmora/region/DataEdition.h"
#include "velmora/validate/NumberConversion.h"

namespace velmora::functions {

const RegionRules& RulesNamed(std::string_view rulesText)
{
    // What a host gives on every row where the call leaves the rules out.
    if (rulesText == DefaultRulesText)
        return DefaultRules();
    return RegionRulesOf(ParseRules(rulesText));
}

const RegionRules& DefaultRules()
{
    static const RegionRules& rules = RegionRulesOf(RulesChoice{});
    return rules;
}

namespace {

// TrimWhiteSpace without its call for the common text with no white space around it.
std::string_view Trimmed(std::string_view text)
{
    const bool bare = text.empty() || (!IsWhiteSpace(text.front()) && !IsWhiteSpace(text.back()));
    return bare ? text : TrimWhiteSpace(text);
}

// A text over the limit is not read: it is of the wrong length whatever it holds.
constexpr Verdict OverLimitVerdict{WrongLengthMessage, VerifyReason::Length, '\0'};

// The verdict without the fields; the whole verdict only where a document kind may answer a
// failure otherwise.
Verdict Judge(std::string_view text, const RegionRules& rules)
{
    if (text.size() > MaxTextBytes)
        return OverLimitVerdict;
    const Verdict verdict =
        JudgeNumber(text, [&rules](std::string_view number) { return rules.Status(number) != RegionStatus::Unknown; });
    if (verdict.valid() || !rules.KindMayAnswer(verdict, text))
        return verdict;
    RulesResult result;
    VerifyNumber(text, rules, result);
    return result;
}

}  // namespace

bool IsValid(std::string_view text, const RegionRules& rules)
{
    return Judge(text, rules).valid();
}

const char* InvalidReason(std::string_view text, const RegionRules& rules)
{
    const Verdict verdict = Judge(text, rules);
    return verdict.valid() ? nullptr : VerifyReasonName(verdict.reason);
}

VerifyResult Verify(std::string_view text, const RegionRules& rules)
{
    RulesResult result;
    if (text.size() > MaxTextBytes)
        static_cast<Verdict&>(result) = OverLimitVerdict;
    else
        VerifyNumber(text, rules, result);
    return result;
}

std::string_view PlaceOf(std::string_view text, const RegionRules& rules, std::string& built)
{
    if (text.size() > MaxTextBytes)
        return {};
    const std::string_view number = Trimmed(text);
    if (!CheckNumberForm(number).valid())
        return {};
    if (const PlaceCache* places = BuiltInPlaces(rules))
        return places->Place(number, built);
    rules.Place(number, built);
    return built;
}

std::string_view SexOf(std::string_view text, const RegionRules& rules)
{
    constexpr std::string_view Male = "男";
    constexpr std::string_view Female = "女";
    if (!IsValid(text, rules))
        return {};
    const std::string_view number = Trimmed(text);
    if (rules.AnyOwnForm() && CheckNumberForm(number).reason == VerifyReason::Length) {
        // A card of its own form: a sex only where it encodes one.
        RulesResult result;
        VerifyNumber(number, rules, result);
        if (result.fields.sex.empty())
            return {};
        return result.fields.sex == Male ? Male : Female;
    }
    return (SexCharOf(number) - '0') % 2 == 1 ? Male : Female;
}

std::optional<std::string> Successors(std::string_view text, const RegionRules& rules)
{
    const VerifyResult result = Verify(text, rules);
    if (!result.valid())
        return std::nullopt;
    std::string successors = rules.SuccessorsText(result.fields.number);
    if (successors.empty())
        return std::nullopt;
    return successors;
}

std::optional<CivilDate> Birthday(std::string_view text, const RegionRules& rules)
{
    if (!IsValid(text, rules))
        return std::nullopt;
    if (!rules.AnyOwnForm())
        return BirthDateOfValid(Trimmed(text));
    // A card of its own form encodes no birth date.
    RulesResult result;
    VerifyNumber(text, rules, result);
    if (result.kind && !result.kind->hasBirthDate)
        return std::nullopt;
    return BirthDateOf(result.fields.number);
}

CivilDate BirthDateOfValid(std::string_view number)
{
    const auto digits = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i)
            value = value * 10 + (number[i] - '0');
        return value;
    };
    if (number.size() == 18)
        return {digits(6, 4), digits(10, 2), digits(12, 2)};
    return {1900 + digits(6, 2), digits(8, 2), digits(10, 2)};
}

std::optional<int> AgeOn(std::string_view text, CivilDate on, const RegionRules& rules)
{
    const std::optional<CivilDate> birth = Birthday(text, rules);
    if (!birth)
        return std::nullopt;
    return velmora::AgeOn(*birth, on);
}

namespace {

// The converted form when the number is valid and has the other length; the number itself
// when it has the asked length already.
std::optional<std::string> FormOf(std::string_view text, const RegionRules& rules, std::size_t length)
{
    if (text.size() > MaxTextBytes)
        return std::nullopt;
    ConversionResult result;
    ConvertNumber(text, rules, result);
    // A card of its own form has no 15- or 18-character form at all.
    if (!result.verdict.valid() || (result.verdict.kind && result.verdict.kind->form == KindForm::Own))
        return std::nullopt;
    if (result.verdict.fields.number.size() == length)
        return result.verdict.fields.number;
    if (!result.ok())
        return std::nullopt;
    return result.converted;
}

}  // namespace

std::optional<std::string> LongForm(std::string_view text, const RegionRules& rules)
{
    return FormOf(text, rules, 18);
}

std::optional<std::string> ShortForm(std::string_view text, const RegionRules& rules)
{
    return FormOf(text, rules, 15);
}

namespace {

// hh:mm, hh:mm:ss or hh:mm:ss.fraction, each field in its range.
bool IsTimeOfDay(std::string_view text)
{
    const auto field = [&](std::size_t at, std::size_t limit) {
        return text.size() >= at + 2 && AllDigits(text.substr(at, 2)) && DigitsValue(text.substr(at, 2)) < limit;
    };
    if (!field(0, 24) || text.size() < 5 || text[2] != ':' || !field(3, 60))
        return false;
    if (text.size() == 5)
        return true;
    if (text[5] != ':' || !field(6, 60))
        return false;
    if (text.size() == 8)
        return true;
    return text[8] == '.' && text.size() > 9 && AllDigits(text.substr(9));
}

}  // namespace

std::optional<CivilDate> ParseDateArgument(std::string_view text)
{
    constexpr std::size_t DateLength = 10;
    if (text.size() > DateLength && !((text[DateLength] == ' ' || text[DateLength] == 'T') &&
                                      IsTimeOfDay(text.substr(DateLength + 1))))
        return std::nullopt;
    return ParseIsoDate(text.substr(0, DateLength));
}

const char* DataEdition()
{
    return RegionDataEdition();
}

std::string Mask(std::string_view text, long long keepFront, long long keepBack)
{
    if (keepFront < 0 || keepBack < 0)
        throw std::invalid_argument(NegativeMaskCountMessage);
    if (text.size() > MaxTextBytes)
        throw std::invalid_argument(TooLongMaskMessage);
    return MaskNumber(TrimWhiteSpace(text), static_cast<std::size_t>(keepFront), static_cast<std::size_t>(keepBack));
}

}  // namespace velmora::functions
