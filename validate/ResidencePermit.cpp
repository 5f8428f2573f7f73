// The residence permits of Hong Kong, Macao and Taiwan residents: the resident form with one
// region code per region.
#include "velmora/validate/DocumentKinds.h"

namespace velmora {

namespace {

const DocumentRegion* RegionOf(std::string_view number)
{
    if (number.size() != 18)
        return nullptr;
    for (const DocumentRegion& region : ResidencePermitRegions)
        if (number.starts_with(region.code))
            return &region;
    return nullptr;
}

}  // namespace

bool ClaimsResidencePermit(std::string_view number) { return RegionOf(number) != nullptr; }

void ReadResidencePermit(std::string_view number, KindReading& out)
{
    out = {};
    out.place = RegionOf(number)->place;
}

}  // namespace velmora
