// The verdict on any typed text: never a crash, and the verdict-only region check gives the
// same verdict and reason as the full one, in the dialog's mode and with the history.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

namespace {

struct Data {
    RegionIndex index;
    RegionHistory history;
    Data()
    {
        FillProvinceTable();
        index.Load(fuzz::SourceRegionDir());
        std::string error;
        fuzz::Expect(history.Load(RegionHistoryFileBeside(fuzz::SourceRegionDir()), error), error);
    }
};

void CheckMode(std::string_view typed, const RegionRules& rules)
{
    VerifyResult full;
    VerifyNumber(typed, rules.Lookup(), full);
    VerifyResult verdictOnly;
    VerifyNumber(typed, rules.VerdictOnlyLookup(), verdictOnly);
    fuzz::Expect(full.reason == verdictOnly.reason, "verdict-only reason differs");
    fuzz::Expect(full.expectedCheck == verdictOnly.expectedCheck, "verdict-only check character differs");
    if (full.valid()) {
        fuzz::Expect(!full.fields.place.empty() && !full.fields.sex.empty() && !full.fields.birthday.empty(),
                     "a valid number without its fields");
        fuzz::Expect(full.message == nullptr, "a valid number with a message");
    } else {
        fuzz::Expect(full.message != nullptr, "a failure without a message");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const Data data;
    const std::string_view typed(reinterpret_cast<const char*>(bytes), size);
    CheckMode(typed, RegionRules(data.index, {}));
    RegionOptions history;
    history.history = &data.history;
    history.permits = true;
    CheckMode(typed, RegionRules(data.index, history));
    return 0;
}
