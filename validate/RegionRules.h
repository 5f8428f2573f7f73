#pragma once
// Which region codes a verdict accepts and what place it gives them. By default the
// dialog's rules: the current region data, falling back to the city or the province.
// The modes of RegionOptions widen them for real lists: every former edition of the code
// list (no fallback then) and the codes of other document kinds.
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

    // The accepted document kind of a Document number; nullptr for any other.
    const DocumentKind* DocumentOf(std::string_view number) const;
    // The accepted document kind one of whose regions has this code, with that region's place;
    // nullptr for any other code. What a number of the kind beginning with the code is placed as.
    const DocumentKind* DocumentOfCode(std::string_view code, const char*& place) const;

    const RegionIndex& index() const { return m_index; }
    const RegionOptions& options() const { return m_options; }

    // Place() as the verdict's lookup.
    PlaceLookup Lookup() const;

private:
    const RegionIndex& m_index;
    RegionOptions m_options;
};

}  // namespace velmora
