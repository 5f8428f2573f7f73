#include "InputLines.h"

#include "velmora/validate/Verify.h"

namespace velmora {

std::string OverlongShown(std::string_view firstBytes)
{
    return std::string(TrimWhiteSpace(firstBytes.substr(0, OverlongShownBytes))) + "...";
}

}  // namespace velmora
