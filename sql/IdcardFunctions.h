#pragma once
// What the SQL functions answer, the same in every database engine: the engines' adapters only
// turn their values into these arguments and the answers back. Each verdict equals idcard
// verify's on the same text with the same rules (the number trimmed of white space as there).
// Any text is a defined input: too long, binary or not UTF-8, it is invalid by its reason.
#include <optional>
#include <string>
#include <string_view>

#include "velmora/idnumber/HolderAge.h"
#include "velmora/idnumber/NumberMask.h"
#include "velmora/sql/RulesText.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora::sql {

// The rules of a rules text (RulesText.h) on the built-in data; throws UnknownRules.
const RegionRules& RulesNamed(std::string_view rulesText);
// The dialog's rules on the built-in data.
const RegionRules& DefaultRules();

// idcard_valid: whether the text is a valid number.
bool IsValid(std::string_view text, const RegionRules& rules);
// idcard_reason: "length", "digits", "date", "check character", "region", and of the document
// kinds "form" and "nationality"; nullptr when valid.
const char* InvalidReason(std::string_view text, const RegionRules& rules);
// The whole verdict with its fields (place, sex, birthday text) for idcard_place and idcard_sex;
// a document's number leaves the fields it does not encode empty.
VerifyResult Verify(std::string_view text, const RegionRules& rules);
// idcard_birthday: the birth date of a valid number.
std::optional<CivilDate> Birthday(std::string_view text, const RegionRules& rules);
// idcard_age: whole years reached on `on` by the holder of a valid number; nothing when the
// number is invalid or `on` lies before the birth.
std::optional<int> AgeOn(std::string_view text, CivilDate on, const RegionRules& rules);
// idcard_to18 / idcard_to15: the 18- or 15-character form of a valid number, as idcard convert
// gives it; a valid number already in that form is given back trimmed. Nothing when the
// number is invalid or (15 characters) born outside the 1900s.
std::optional<std::string> LongForm(std::string_view text, const RegionRules& rules);
std::optional<std::string> ShortForm(std::string_view text, const RegionRules& rules);

inline constexpr char NegativeMaskCountMessage[] = "idcard_mask: keep_front and keep_back must be 0 or more";
// idcard_mask: MaskNumber with the counts of characters kept at the front and the back (6 and
// 4 when not given); throws std::invalid_argument(NegativeMaskCountMessage) when one is negative.
std::string Mask(std::string_view text, long long keepFront, long long keepBack);
inline constexpr auto DefaultMaskFront = static_cast<long long>(velmora::DefaultMaskFront);
inline constexpr auto DefaultMaskBack = static_cast<long long>(velmora::DefaultMaskBack);

}  // namespace velmora::sql
