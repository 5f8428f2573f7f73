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
// A number of a document kind has the kind's one length only (a residence permit 18 characters).
inline constexpr char OneFormReason[] = "document";

// The 18-character form of 15 digits: "19" before the year, the check character after.
std::string ToLongForm(std::string_view number15);
// The 15-character form of an 18-character number: without "19" and the check character.
std::string ToShortForm(std::string_view number18);

struct ConversionResult {
    VerifyResult verdict;         // the verdict on the typed text
    bool outsideCentury = false;  // valid, 18 characters, born outside the 1900s
    const DocumentKind* document = nullptr;   // valid, of a document kind: it has no other form
    std::string converted;        // the other form; empty when not converted
    bool ok() const { return verdict.valid() && !outsideCentury && !document; }
};

// The verdict on the typed text with the lookup, and the other form of a valid number.
void ConvertNumber(std::string_view typed, const PlaceLookup& lookup, ConversionResult& out);
// The same with region rules: a valid number of an accepted document kind is not converted.
void ConvertNumber(std::string_view typed, const RegionRules& rules, ConversionResult& out);

// The reason a conversion failed: the verdict's reason, OutsideCenturyReason or OneFormReason.
const char* ConversionReasonName(const ConversionResult& result);
// The message of a refused conversion of a valid number: OutsideCenturyMessage, or for a
// document kind "港澳台居民居住证号码只有18位形式".
std::string RefusalMessage(const ConversionResult& result);

}  // namespace velmora
