#pragma once
// The region modes beyond the dialog's rules: the history of the code list, and the document
// kinds besides the resident identity card (DocumentKinds.h) whose numbers are accepted.
// RegionRules and RegionPresence read them from here; idcard's options and the SQL functions'
// rules texts name them by the words below and by each kind's name.
#include <bitset>

#include "velmora/validate/DocumentKinds.h"

namespace velmora {

class RegionHistory;

// The word of the history mode.
inline constexpr char HistoryOptionName[] = "history";

// The modes a set of region rules runs in.
struct RegionOptions {
    using Documents = std::bitset<DocumentKindCount>;

    const RegionHistory* history = nullptr;   // judge against every edition when given
    Documents documents;                      // the document kinds accepted, by index in DocumentKinds

    // Whether anything beyond the dialog's rules is on: then a code's presence depends on its
    // six characters and the length, and valid answers carry a region note.
    bool widened() const { return history != nullptr || documents.any(); }
};

}  // namespace velmora
