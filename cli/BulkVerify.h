#pragma once
// Verifying every line of an input, on all cores, with the results in input order.
#include "LineVerifier.h"
#include "OutputSink.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

// The cores this process may run on (taskset narrows them).
std::size_t UsableCores();

// Reads fd to its end on options.threads threads in all (every usable core for 0), the
// caller's among them, which read, judge and write in turn. Returns false after a read error,
// which it reports; anyInvalid tells whether some line failed.
bool VerifyAllLines(int fd, const RegionRules& rules, const VerifyOptions& options, OutputSink& sink,
                    bool& anyInvalid);

}  // namespace velmora
