#pragma once
// Region rules on the data built into the library (EmbeddedData.h): the region index of the
// embedded region files and, for the history mode, the embedded history table, each read by
// the core's own readers on first use and kept for the life of the process.
#include "velmora/functions/PlaceCache.h"
#include "velmora/functions/RulesText.h"
#include "velmora/validate/RegionRules.h"

namespace velmora::functions {

// The rules of a choice; built once per choice, safe from several threads. Throws
// std::runtime_error when the built-in history cannot be read (a broken build).
const RegionRules& RegionRulesOf(const RulesChoice& choice);
// The places of rules that RegionRulesOf gave, kept as long as they; nullptr for other rules.
const PlaceCache* BuiltInPlaces(const RegionRules& rules);

}  // namespace velmora::functions
