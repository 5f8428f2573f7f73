// The verdict on any typed text: never a crash, and the verdict-only region check gives the
// same verdict and reason as the full one, in the dialog's mode and with every widening mode;
// under every document kind, a verdict no kind gave is the resident card's, and a kind's valid
// number has exactly the fields the kind encodes.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/RegionOptions.h"
#include "velmora/validate/RegionPresence.h"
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

// The rules of one mode and its presence tables, kept for the whole run as a verifier keeps them
// for a whole list: the tables are large, and what they cache is checked on every input.
struct Mode {
    RegionRules rules;
    RegionPresence presence{rules};
    Mode(const RegionIndex& index, const RegionOptions& options) : rules(index, options) {}
};

RegionOptions Widest(const RegionHistory& history)
{
    RegionOptions widest;
    widest.history = &history;
    widest.documents.set();
    return widest;
}

void CheckMode(std::string_view typed, const Mode& mode)
{
    VerifyResult full;
    VerifyNumber(typed, mode.rules.Lookup(), full);
    const Verdict verdictOnly = JudgeNumber(typed, mode.presence);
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

void CheckKinds(std::string_view typed, const Mode& mode)
{
    RulesResult kinded;
    VerifyNumber(typed, mode.rules, kinded);
    VerifyResult plain;
    VerifyNumber(typed, mode.rules.Lookup(), plain);
    if (!kinded.kind) {
        fuzz::Expect(kinded.reason == plain.reason && kinded.expectedCheck == plain.expectedCheck,
                     "a verdict that no kind gave differs from the resident card's");
    }
    if (!kinded.valid()) {
        fuzz::Expect(kinded.message != nullptr, "a failure without a message");
        return;
    }
    fuzz::Expect(kinded.message == nullptr, "a valid number with a message");
    if (kinded.kind) {
        fuzz::Expect(kinded.kind->hasBirthDate == !kinded.fields.birthday.empty(), "a kind's birthday field is wrong");
        fuzz::Expect(kinded.kind->hasSex == !kinded.fields.sex.empty(), "a kind's sex field is wrong");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const Data data;
    const std::string_view typed(reinterpret_cast<const char*>(bytes), size);
    static const Mode dialog(data.index, {});
    static const Mode widest(data.index, Widest(data.history));
    CheckMode(typed, dialog);
    CheckMode(typed, widest);
    CheckKinds(typed, widest);
    return 0;
}
