#include "velmora/sql/IdcardFunctions.h"

#include <stdexcept>

#include "velmora/idnumber/NumberMask.h"
#include "velmora/sql/BuiltInRules.h"
#include "velmora/validate/NumberConversion.h"

namespace velmora::sql {

const RegionRules& RulesNamed(std::string_view rulesText)
{
    // The reference stays good for the life of the process, as RegionRulesOf never frees a rule
    // set.
    return RegionRulesOf(ParseRules(rulesText));
}

const RegionRules& DefaultRules()
{
    return RegionRulesOf(RulesChoice{});
}

namespace {

// The verdict without the fields; the whole verdict only where a document kind may answer: a
// text of the wrong length under a kind of its own form, a number that a kind claims.
Verdict Judge(std::string_view text, const RegionRules& rules)
{
    const Verdict verdict = JudgeNumber(text, [&rules](std::string_view number) {
        return rules.Status(number) != RegionStatus::Unknown;
    });
    if (verdict.valid() || !rules.KindMayAnswer(verdict, TrimWhiteSpace(text)))
        return verdict;
    RulesResult result;
    VerifyNumber(text, rules, result);
    return result;
}

}  // namespace

bool IsValid(std::string_view text, const RegionRules& rules) { return Judge(text, rules).valid(); }

const char* InvalidReason(std::string_view text, const RegionRules& rules)
{
    const Verdict verdict = Judge(text, rules);
    return verdict.valid() ? nullptr : VerifyReasonName(verdict.reason);
}

VerifyResult Verify(std::string_view text, const RegionRules& rules)
{
    RulesResult result;
    VerifyNumber(text, rules, result);
    return result;
}

std::optional<CivilDate> Birthday(std::string_view text, const RegionRules& rules)
{
    if (!IsValid(text, rules))
        return std::nullopt;
    if (!rules.AnyOwnForm())
        return BirthDateOf(TrimWhiteSpace(text));
    // A card of its own form encodes no birth date.
    RulesResult result;
    VerifyNumber(text, rules, result);
    if (result.kind && !result.kind->hasBirthDate)
        return std::nullopt;
    return BirthDateOf(result.fields.number);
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

std::string Mask(std::string_view text, long long keepFront, long long keepBack)
{
    // Must precede the casts, which would turn -1 into the largest std::size_t.
    if (keepFront < 0 || keepBack < 0)
        throw std::invalid_argument(NegativeMaskCountMessage);
    return MaskNumber(text, static_cast<std::size_t>(keepFront), static_cast<std::size_t>(keepBack));
}

}  // namespace velmora::sql
