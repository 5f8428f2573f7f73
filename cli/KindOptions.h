#pragma once
// idcard's options of the document kinds (DocumentKinds.h): one flag per kind of the resident
// form, named as the kind (--permits, --foreign), and --cards LIST for the identity cards of
// their own form, LIST being the kinds' names separated by commas (hk,mo,tw).
#include <cstddef>
#include <string>
#include <vector>

#include "Arguments.h"
#include "velmora/validate/RegionOptions.h"

namespace velmora {

inline constexpr char CardsOptionName[] = "cards";

// rules with the options of the document kinds added.
std::vector<OptionRule> WithDocumentOptions(std::vector<OptionRule> rules);
// The --help lines of those options, each indented by two spaces, its words from column on.
std::string DocumentOptionsHelp(std::size_t column);
// The kinds the arguments accept; false, with the reason, for a word of --cards that names no
// own-form kind.
bool ReadDocumentOptions(const ParsedArguments& arguments, RegionOptions::Documents& documents, std::string& error);

}  // namespace velmora
