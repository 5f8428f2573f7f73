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

namespace {

void ReportOverlong(const std::string& command, const std::string& what, std::size_t size)
{
    ReportError(command, what + " has " + std::to_string(size) + " bytes, more than " + std::to_string(MaxLineBytes) +
                             ": reported as of the wrong length");
}

}  // namespace

void ReportOverlongLine(const std::string& command, std::size_t lineNumber, std::size_t size)
{
    ReportOverlong(command, "line " + std::to_string(lineNumber), size);
}

void ReportOverlongArgument(const std::string& command, std::size_t argumentNumber, std::size_t size)
{
    ReportOverlong(command, "argument " + std::to_string(argumentNumber), size);
}

}  // namespace velmora
