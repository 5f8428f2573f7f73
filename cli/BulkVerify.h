#pragma once
// Verifying every line of an input, on all cores, with the results in input order.
#include "LineVerifier.h"
#include "OutputSink.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

// Reads fd to its end. Returns false after a read error, which it reports; anyInvalid tells
// whether some line failed.
bool VerifyAllLines(int fd, const RegionRules& rules, const VerifyOptions& options, OutputSink& sink,
                    bool& anyInvalid);

}  // namespace velmora
