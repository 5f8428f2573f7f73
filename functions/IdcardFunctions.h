#pragma once
// What the functions answer, the same in every host (the SQL engines, Python, the spreadsheet):
// the hosts' adapters only turn their values into these arguments and the answers back
// (FunctionTable.h lists them for the adapters). Each verdict equals idcard
// verify's on the same text with the same rules (the number trimmed of white space as there).
// Any text is a defined input: too long, binary or not UTF-8, it is invalid by its reason.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/idnumber/HolderAge.h"
#include "velmora/idnumber/NumberMask.h"
#include "velmora/functions/RulesText.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora::functions {

// The rules of a rules text (RulesText.h) on the built-in data; throws UnknownRules.
const RegionRules& RulesNamed(std::string_view rulesText);
// The dialog's rules on the built-in data.
const RegionRules& DefaultRules();

// idcard_valid: whether the text is a valid number.
bool IsValid(std::string_view text, const RegionRules& rules);
// idcard_reason: "length", "digits", "date", "check character", "region", and of the document
// kinds "form" and "nationality"; nullptr when valid.
const char* InvalidReason(std::string_view text, const RegionRules& rules);
// The whole verdict with its fields (place, sex, birthday text); a document's number leaves the
// fields it does not encode empty.
VerifyResult Verify(std::string_view text, const RegionRules& rules);
// idcard_place: the place of a valid number, empty for an invalid one; nothing else of the
// number is made. For the rules of RulesNamed and a number of the resident form, a text kept
// as long as the process (made once per region code); else one built into `built`, which
// holds it then.
std::string_view PlaceOf(std::string_view text, const RegionRules& rules, std::string& built);
// idcard_sex: "男" or "女" of a valid number, empty for an invalid one.
std::string_view SexOf(std::string_view text, const RegionRules& rules);
// idcard_birthday: the birth date of a valid number.
std::optional<CivilDate> Birthday(std::string_view text, const RegionRules& rules);
// BirthDateOf for a trimmed number that passed CheckNumberForm, whose date digits are a real
// date already: read without checking them again, the one part of a verdict that costs as
// much as the rest.
CivilDate BirthDateOfValid(std::string_view number);
// idcard_age: whole years reached on `on` by the holder of a valid number; nothing when the
// number is invalid or `on` lies before the birth.
std::optional<int> AgeOn(std::string_view text, CivilDate on, const RegionRules& rules);
// idcard_to18 / idcard_to15: the 18- or 15-character form of a valid number, as idcard convert
// gives it; a valid number already in that form is given back trimmed. Nothing when the
// number is invalid or, for 15 characters, born outside the 1900s or of a document kind (a
// residence permit has 18 characters only).
std::optional<std::string> LongForm(std::string_view text, const RegionRules& rules);
std::optional<std::string> ShortForm(std::string_view text, const RegionRules& rules);
// idcard_successors: for a valid number whose region code is no longer in force (rules with
// the history), the codes its area went to with their place today, as idcard verify --history
// gives them: "110101 北京 市辖区 东城区", several separated by "; ". Nothing for any other
// number, and for a former code whose successors are not known.
std::optional<std::string> Successors(std::string_view text, const RegionRules& rules);

// The longest text a function reads, the longest line idcard judges (64 KiB): no identity
// number comes near it. A longer text is invalid by its length without being read, as idcard
// answers such a line (a host may hand over only its first MaxTextBytes + 1 bytes);
// idcard_mask refuses it (TooLongMaskMessage).
inline constexpr std::size_t MaxTextBytes = 64 * 1024;

// The day of a date argument given as text: a date written YYYY-MM-DD, or a date and time
// ("YYYY-MM-DD hh:mm:ss", a 'T' between them too, seconds and their fraction optional) whose
// day is taken. Nothing for anything else.
std::optional<CivilDate> ParseDateArgument(std::string_view text);

// The edition of the built-in region data ("2024"), as region-data-counts names it.
const char* DataEdition();

inline constexpr char NegativeMaskCountMessage[] = "idcard_mask: keep_front and keep_back must be 0 or more";
inline constexpr char TooLongMaskMessage[] = "idcard_mask: the text is longer than 64 KiB, which no number is";
// idcard_mask: the number trimmed of white space (as idcard verify --mask shows it), with
// MaskNumber's counts of characters kept at the front and the back (6 and 4 when not given);
// throws std::invalid_argument with NegativeMaskCountMessage when one is negative, with
// TooLongMaskMessage for a text over MaxTextBytes.
std::string Mask(std::string_view text, long long keepFront, long long keepBack);
inline constexpr auto DefaultMaskFront = static_cast<long long>(velmora::DefaultMaskFront);
inline constexpr auto DefaultMaskBack = static_cast<long long>(velmora::DefaultMaskBack);

}  // namespace velmora::functions
