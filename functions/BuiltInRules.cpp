#include "velmora/functions/BuiltInRules.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/functions/EmbeddedData.h"

namespace velmora::functions {

namespace {

const RegionIndex& BuiltInIndex()
{
    static const RegionIndex* const index = [] {
        auto* loaded = new RegionIndex;
        loaded->LoadTexts([](const std::string& provinceName) -> std::optional<std::string_view> {
            const std::string fileName = provinceName + ".kov";
            for (const EmbeddedFile& file : EmbeddedRegionFiles())
                if (file.name == fileName)
                    return file.bytes;
            return std::nullopt;
        });
        return loaded;
    }();
    return *index;
}

const RegionHistory& BuiltInHistory()
{
    static const RegionHistory* const history = [] {
        auto table = std::make_unique<RegionHistory>();
        std::string error;
        if (!table->Parse(std::string(EmbeddedRegionHistory()), error))
            throw std::runtime_error("the built-in region history cannot be read: line " + error);
        return table.release();
    }();
    return *history;
}

// One slot per combination of the modes.
constexpr std::size_t ChoiceCount = std::size_t{2} << DocumentKindCount;

std::size_t SlotOf(const RulesChoice& choice)
{
    return (choice.documents.to_ulong() << 1) | (choice.history ? 1u : 0u);
}

// The rules of a choice with the places they give.
struct BuiltIn {
    explicit BuiltIn(const RegionOptions& options) : rules(BuiltInIndex(), options), places(rules) {}
    RegionRules rules;
    PlaceCache places;
};

std::array<std::atomic<const BuiltIn*>, ChoiceCount>& Slots()
{
    static std::array<std::atomic<const BuiltIn*>, ChoiceCount> slots{};
    return slots;
}

}  // namespace

// The index, the history and the rules live as long as the process (the modules are never
// unloaded), so no destructor runs while another thread still asks them, also at exit.
const RegionRules& RegionRulesOf(const RulesChoice& choice)
{
    static std::array<std::once_flag, ChoiceCount> built;
    const std::size_t slot = SlotOf(choice);
    // Built already: no call_once, which costs a call per row.
    if (const BuiltIn* builtIn = Slots()[slot].load(std::memory_order_acquire))
        return builtIn->rules;
    std::call_once(built[slot], [&] {
        RegionOptions options;
        options.history = choice.history ? &BuiltInHistory() : nullptr;
        options.documents = choice.documents;
        Slots()[slot].store(new BuiltIn(options), std::memory_order_release);
    });
    return Slots()[slot].load(std::memory_order_acquire)->rules;
}

const PlaceCache* BuiltInPlaces(const RegionRules& rules)
{
    const BuiltIn* builtIn =
        Slots()[SlotOf(RulesChoice{rules.options().history != nullptr, rules.options().documents})].load(
            std::memory_order_acquire);
    return builtIn && &builtIn->rules == &rules ? &builtIn->places : nullptr;
}

}  // namespace velmora::functions
