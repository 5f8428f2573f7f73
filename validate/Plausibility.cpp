/*
 * Sets the birth date of a valid number against the given day, then against the last edition
 * listing its former region code, and words either failure in the caller's string.
 */
#include "velmora/validate/Plausibility.h"

#include <span>

namespace velmora {

namespace {

std::string DateText(CivilDate date)
{
    const std::string iso = IsoDateText(date);
    return iso.substr(0, 4) + "年" + iso.substr(5, 2) + "月" + iso.substr(8, 2) + "日";
}

}  // namespace

// A last of 199512 gives 1996.
int LastBirthYearOf(const RegionSpan& lastSpan) { return lastSpan.last / 100 + 1; }

Verdict CheckPlausible(std::string_view validNumber, const RegionRules& rules, CivilDate today,
                       std::string& message)
{
    const auto birth = BirthDateOf(validNumber);
    if (!birth)
        return {};
    if (*birth > today) {
        message = "出生日期" + DateText(*birth) + "晚于" + DateText(today);
        return {message.c_str(), VerifyReason::Date, '\0'};
    }
    // Without a history, or for a code still current, there are no spans, and a birth up to today
    // passes.
    const std::span<const RegionSpan> spans = rules.FormerSpans(validNumber);
    if (spans.empty() || birth->year <= LastBirthYearOf(spans.back()))
        return {};
    message = "地区码" + std::string(validNumber.substr(0, 6)) + "最后见于" +
              std::to_string(spans.back().last / 100) + "年的区划，至迟" +
              std::to_string(LastBirthYearOf(spans.back())) + "年停用，早于出生年份" + std::to_string(birth->year);
    return {message.c_str(), VerifyReason::Region, '\0'};
}

}  // namespace velmora
