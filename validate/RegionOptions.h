#pragma once
// The region modes beyond the dialog's rules, described once: the history of the code list,
// and the kinds of document besides the resident identity card whose numbers follow the same
// rules with region codes of their own. RegionRules, RegionPresence and idcard (its options,
// help and output lines) all read them from here: a new document kind is one row of
// DocumentKinds.
#include <bitset>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

namespace velmora {

class RegionHistory;

// A region of a document kind: its code, which begins the kind's numbers, and the place they show.
struct DocumentRegion {
    std::string_view code;
    const char* place;
};

struct DocumentKind {
    const char* option;        // the idcard option that accepts it, without "--"
    const char* optionHelp;    // what idcard --help says of the option; lines separated by '\n'
    const char* status;        // the region status its valid lines give in JSON
    const char* printedKind;   // the name of the document, as valid lines give it
    std::size_t length;        // characters of its numbers
    std::span<const DocumentRegion> regions;

    // The place of a number of this kind; nullptr for a number of another length or code.
    const char* PlaceOf(std::string_view number) const
    {
        if (number.size() != length)
            return nullptr;
        for (const DocumentRegion& region : regions)
            if (number.starts_with(region.code))
                return region.place;
        return nullptr;
    }
};

// The residence permits of Hong Kong, Macao and Taiwan residents: one code per region.
inline constexpr DocumentRegion ResidencePermitRegions[] = {
    {"810000", "香港特别行政区"},
    {"820000", "澳门特别行政区"},
    {"830000", "台湾地区"},
};

inline constexpr DocumentKind DocumentKinds[] = {
    {"permits",
     "accept the residence permits of Hong Kong, Macao and Taiwan\n"
     "residents: 18 characters, region 810000, 820000 or 830000",
     "permit", "港澳台居民居住证", 18, ResidencePermitRegions},
};
inline constexpr std::size_t DocumentKindCount = std::size(DocumentKinds);

// The idcard option of the history mode, without "--".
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
