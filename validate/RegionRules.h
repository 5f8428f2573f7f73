#pragma once
// Which region codes a verdict accepts and what place it gives them. By default the
// dialog's rules: the current region data, falling back to the city or the province.
// The modes of RegionOptions widen them for real lists: every former edition of the code
// list (no fallback then) and the numbers of other document kinds.
#include <array>
#include <span>
#include <string>
#include <string_view>

#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/RegionOptions.h"
#include "velmora/validate/Verify.h"

namespace velmora {

enum class RegionStatus {
    Unknown,   // no place: the number is invalid by its region
    Current,   // in the current region data (with a history, also a code whose last span reaches it)
    Former,    // only in former editions: placed as named in the last edition listing it
    Document,  // the region of an accepted document kind
};

class RegionRules {
public:
    // Both must outlive the rules.
    RegionRules(const RegionIndex& index, RegionOptions options);

    // The status of the region code at the start of a number, and its place text (empty
    // when Unknown). With a history, a six-digit code in the current data answers as the
    // dialog does, any other code of the table as named in its last span (Current when that
    // span reaches the current region files, which the data at hand may lack; else Former),
    // any other code is Unknown. A document kind's code needs the kind's length.
    RegionStatus Place(std::string_view number, std::string& place) const;
    // The same status without the place.
    RegionStatus Status(std::string_view number) const;

    // The spans of a former code, oldest first; empty for any other.
    std::span<const RegionSpan> FormerSpans(std::string_view number) const;
    // The place today of a successor of a former code (a six-digit code): as the current data
    // names it, else as the last span of the table names it, else the dialog's fallback to
    // its city or province (a successor may be a city's own code, such as 210700 锦州市).
    void SuccessorPlace(std::string_view code, std::string& place) const;
    // "code place" of each successor of a former code, separated by "; "; empty for any other
    // code and for a former code whose successors are not known.
    std::string SuccessorsText(std::string_view number) const;

    // The accepted kind of the resident form that claims a number which passed
    // CheckNumberForm; nullptr for any other number. Inline, so that a bulk run pays one table
    // load for a number that begins with no kind's characters.
    const DocumentKind* DocumentOf(std::string_view number) const
    {
        if (number.empty() || !m_kindLeads[static_cast<unsigned char>(number[0])])
            return nullptr;
        return ClaimingKind(number);
    }
    // Whether a kind of its own form is accepted.
    bool AnyOwnForm() const { return m_anyOwnForm; }
    // Whether an accepted kind may answer a typed text otherwise than a failure of JudgeNumber
    // says (a text of the wrong length may be an own-form kind's number, a number that a kind
    // claims fails by the kind's reason): then only the full verdict tells.
    bool KindMayAnswer(const Verdict& failure, std::string_view typed) const
    {
        return (failure.reason == VerifyReason::Length && m_anyOwnForm) ||
               (failure.reason == VerifyReason::Region && m_options.documents.any() &&
                DocumentOf(TrimWhiteSpace(typed)));
    }
    // The accepted own-form kind that answers a trimmed text, with its reading: the first that
    // finds it valid, else the first whose failure is not of the length (it read further), else
    // the first that claims it; nullptr when none claims it.
    const DocumentKind* OwnFormOf(std::string_view text, KindReading& reading) const;

    const RegionIndex& index() const { return m_index; }
    const RegionOptions& options() const { return m_options; }

    // Place() as the verdict's lookup.
    PlaceLookup Lookup() const;

private:
    // DocumentOf for a number that begins with a character of an accepted kind.
    const DocumentKind* ClaimingKind(std::string_view number) const;
    bool Accepts(const DocumentKind& kind) const { return m_options.documents[static_cast<std::size_t>(&kind - DocumentKinds)]; }

    const RegionIndex& m_index;
    RegionOptions m_options;
    // The first characters of the accepted resident-form kinds' numbers: every other number is
    // the resident card's without asking a kind.
    std::array<bool, 256> m_kindLeads{};
    bool m_anyOwnForm = false;
};

// The verdict under a set of region rules, with what a document kind adds to it.
struct RulesResult : VerifyResult {
    RegionStatus status = RegionStatus::Unknown;   // of a valid number
    const DocumentKind* kind = nullptr;            // the kind a valid or failed number was judged as
    std::string detail;                            // the kind's reading beyond the fields
};

// The verdict on a typed text as VerifyNumber gives it with rules.Lookup(), and a number of an
// accepted document kind judged by the kind: a resident-form kind after CheckNumberForm passed,
// an own-form kind when CheckNumberForm refused the text by its length. A valid number of an
// own-form kind has the fields the kind encodes; the others are empty.
void VerifyNumber(std::string_view typed, const RegionRules& rules, RulesResult& out);

}  // namespace velmora
