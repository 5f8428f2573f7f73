#pragma once
// Between the 15- and 18-character forms of a valid number. The 15-character form has a
// two-digit year of the 1900s and no check character.
#include <string>
#include <string_view>

#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora {

inline constexpr char OutsideCenturyMessage[] = "只有1900年代出生者的号码有15位形式";
inline constexpr char OutsideCenturyReason[] = "century";
inline constexpr char OtherDocumentMessage[] = "只有居民身份证号码有15位和18位两种形式";
inline constexpr char OtherDocumentReason[] = "document";

// The 18-character form of 15 digits: "19" before the year, the check character after.
std::string ToLongForm(std::string_view number15);
// The 15-character form of an 18-character number: without "19" and the check character.
std::string ToShortForm(std::string_view number18);

struct ConversionResult {
    RulesResult verdict;          // the verdict on the typed text (kind and status under rules)
    bool outsideCentury = false;  // valid, 18 characters, born outside the 1900s
    bool otherDocument = false;   // valid as the number of another document than the resident card
    std::string converted;        // the other form; empty when not converted
    bool ok() const { return verdict.valid() && !outsideCentury && !otherDocument; }
};

// The verdict on the typed text with the lookup, and the other form of a valid number.
void ConvertNumber(std::string_view typed, const PlaceLookup& lookup, ConversionResult& out);

// The same under region rules that may accept other documents, whose numbers have one form
// only (the 15-character form ended before any of them was issued): they are refused.
void ConvertNumber(std::string_view typed, const RegionRules& rules, ConversionResult& out);

// The reason a conversion failed: the verdict's reason, OutsideCenturyReason or
// OtherDocumentReason.
const char* ConversionReasonName(const ConversionResult& result);
// The message of a valid number that was refused.
const char* ConversionRefusalMessage(const ConversionResult& result);

}  // namespace velmora
