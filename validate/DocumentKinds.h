#pragma once
// The kinds of document besides the resident identity card whose numbers a verdict can accept,
// described once: RegionRules, RegionPresence, generation, idcard and the SQL functions read them
// from here. A kind of the resident form has 18 characters judged by CheckNumberForm (digits,
// birth date, check character) and differs from the resident card by what its first six
// characters mean. A kind of its own form has its own layout and check rule, and is asked only
// about a text that CheckNumberForm refuses by its length, so that resident numbers pay nothing
// for it. A kind is its rule (a file of its own), one row of DocumentKinds and its tests.
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <string_view>

#include "velmora/validate/Verify.h"

namespace velmora {

// A region of the residence permits: its code, which begins the numbers, and the place they show.
struct DocumentRegion {
    std::string_view code;
    const char* place;
};

inline constexpr DocumentRegion ResidencePermitRegions[] = {
    {"810000", "香港特别行政区"},
    {"820000", "澳门特别行政区"},
    {"830000", "台湾地区"},
};

enum class KindForm { Resident, Own };

// What a kind reads from a text it claims.
struct KindReading {
    Verdict verdict;      // valid, or why not, with a message that names the document
    std::string place;    // empty for a kind whose numbers encode none
    std::string sex;      // of an own-form kind: 男 or 女, or empty when it encodes none
    std::string detail;   // what the answer tells beyond the document's name; may be empty
};

struct DocumentKind {
    const char* name;          // its word in rules texts and idcard's options: permits, foreign, hk, ...
    const char* status;        // the region status its valid lines give in JSON
    const char* printedKind;   // the name of the document, as valid lines give it
    const char* detailName;    // the JSON field of the detail; nullptr when the kind has none
    KindForm form;
    bool hasBirthDate;         // and so an age; every resident-form kind has one and a sex
    bool hasSex;
    // Whether a text is of this kind: for the resident form a number that CheckNumberForm passed,
    // for an own form any trimmed text.
    bool (*claims)(std::string_view text);
    // The verdict on a claimed text and what it encodes beyond the resident form's fields.
    void (*read)(std::string_view text, KindReading& out);
    // The characters a resident-form kind's numbers begin with, so that the rules ask the kind
    // only about those.
    std::string_view leads = {};
    // The region codes of a kind whose numbers begin with one of a few; empty for the others.
    std::span<const DocumentRegion> regions = {};
};

// Each kind's rule, in a file of its own.
bool ClaimsResidencePermit(std::string_view number);
void ReadResidencePermit(std::string_view number, KindReading& out);
bool ClaimsForeignCard(std::string_view number);
void ReadForeignCard(std::string_view number, KindReading& out);
bool ClaimsHongKongCard(std::string_view text);
void ReadHongKongCard(std::string_view text, KindReading& out);
bool ClaimsMacaoCard(std::string_view text);
void ReadMacaoCard(std::string_view text, KindReading& out);
bool ClaimsTaiwanNumber(std::string_view text);
void ReadTaiwanNumber(std::string_view text, KindReading& out);

inline constexpr DocumentKind DocumentKinds[] = {
    {"permits", "permit", "港澳台居民居住证", nullptr, KindForm::Resident, true, true, ClaimsResidencePermit,
     ReadResidencePermit, "8", ResidencePermitRegions},
    {"foreign", "foreign", "外国人永久居留身份证", "nationality", KindForm::Resident, true, true, ClaimsForeignCard,
     ReadForeignCard, "9"},
    {"hk", "hk", "香港身份证", nullptr, KindForm::Own, false, false, ClaimsHongKongCard, ReadHongKongCard},
    {"mo", "mo", "澳门居民身份证", "check", KindForm::Own, false, false, ClaimsMacaoCard, ReadMacaoCard},
    {"tw", "tw", "台湾身份号码", "form", KindForm::Own, false, true, ClaimsTaiwanNumber, ReadTaiwanNumber},
};
inline constexpr std::size_t DocumentKindCount = std::size(DocumentKinds);

// The kind of a name; nullptr for a name no kind has.
const DocumentKind* DocumentKindNamed(std::string_view name);

// The failure of a kind's reading, with its message.
inline Verdict KindFailure(VerifyReason reason, const char* message, char expected = '\0')
{
    Verdict verdict;
    verdict.reason = reason;
    verdict.message = message;
    verdict.expectedCheck = expected;
    return verdict;
}

}  // namespace velmora
