#pragma once
// Verifying every line of an input, on all cores, with the results in input order.
#include "LineVerifier.h"
#include "OutputSink.h"
#include "velmora/validate/RegionRules.h"

namespace velmora {

// The cores this process may run on (taskset narrows them).
std::size_t UsableCores();

// Reads fd to its end, on options.threads worker threads (every usable core for 0) besides the
// reading and the writing. Returns false after a read error, which it reports; anyInvalid tells
// whether some line failed.
bool VerifyAllLines(int fd, const RegionRules& rules, const VerifyOptions& options, OutputSink& sink,
                    bool& anyInvalid);

}  // namespace velmora
