/*
 * Builds the shortened number field and the standard error note for overlong lines.
 */
#include "InputLines.h"

#include "Diagnostics.h"
#include "velmora/validate/Verify.h"

namespace velmora {

std::string OverlongShown(std::string_view firstBytes)
{
    // Cutting comes before trimming, so white space among the first 32 bytes makes the shown text
    // shorter.
    return std::string(TrimWhiteSpace(firstBytes.substr(0, OverlongShownBytes))) + "...";
}

void ReportOverlongLine(const std::string& command, std::size_t lineNumber, std::size_t size)
{
    ReportError(command, "line " + std::to_string(lineNumber) + " has " + std::to_string(size) + " bytes, more than " +
                             std::to_string(MaxLineBytes) + ": reported as of the wrong length");
}

}  // namespace velmora
