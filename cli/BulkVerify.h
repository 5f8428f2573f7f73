#pragma once
// Verifying every line of an input, on all cores, with the results in input order.
#include "OutputSink.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

struct BulkOptions {
    bool json = false;
    bool invalidOnly = false;
    bool widened = false;   // --history or --permits: valid lines carry the region note
};

// Reads fd to its end. Returns false after a read error, which it reports; anyInvalid tells
// whether some line failed.
bool VerifyAllLines(int fd, const RegionRules& rules, const BulkOptions& options, OutputSink& sink,
                    bool& anyInvalid);

}  // namespace velmora
