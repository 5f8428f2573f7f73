#pragma once
// Which region codes a verdict accepts and what place it gives them. By default the
// dialog's rules: the current region data, falling back to the city or the province.
// Options widen them for real lists: every former edition of the code list (no fallback
// then) and the residence-permit codes 810000, 820000 and 830000.
#include <span>
#include <string>
#include <string_view>

#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/Verify.h"

namespace velmora {

struct RegionOptions {
    const RegionHistory* history = nullptr;   // judge against every edition when given
    bool permits = false;                     // accept the residence-permit codes
};

enum class RegionStatus {
    Unknown,   // no place: the number is invalid by its region
    Current,   // placed by the current region data
    Former,    // only in former editions: placed as named in the last edition listing it
    Permit,    // a residence permit's region
};

class RegionRules {
public:
    // Both must outlive the rules.
    RegionRules(const RegionIndex& index, RegionOptions options);

    // The status of the region code at the start of a number, and its place text (empty
    // when Unknown). With a history, a six-digit code in the current data answers as the
    // dialog does, a code only in former editions as named in the last one, any other
    // code is Unknown. Permits are 18 characters long.
    RegionStatus Place(std::string_view number, std::string& place) const;
    // The same status without the place.
    RegionStatus Status(std::string_view number) const;

    // The spans of a former code, oldest first; empty for any other.
    std::span<const RegionSpan> FormerSpans(std::string_view number) const;

    const RegionIndex& index() const { return m_index; }
    const RegionOptions& options() const { return m_options; }

    // Place() as the verdict's lookup.
    PlaceLookup Lookup() const;

private:
    bool IsPermit(std::string_view number) const;

    const RegionIndex& m_index;
    RegionOptions m_options;
};

}  // namespace velmora
