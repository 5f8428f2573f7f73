#include "PlaceFragments.h"

#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

constexpr std::size_t CodeCount = 1000000;
constexpr std::size_t BlockSize = 16 * 1024;

}  // namespace

PlaceFragments::PlaceFragments(const RegionIndex& index, MakeFragment make, bool countiesOnly)
    : m_index(index), m_make(make), m_countiesOnly(countiesOnly),
      m_slots(static_cast<uint64_t*>(std::calloc(CodeCount, sizeof(uint64_t))), std::free),
      m_shards(std::make_unique<Shard[]>(ShardCount))
{
    if (!m_slots)
        throw std::bad_alloc();
}

PlaceFragments::~PlaceFragments() = default;

uint64_t PlaceFragments::Make(std::size_t code, std::string_view number)
{
    // Made outside any lock: two threads may make the same fragment, and the first to fill the
    // slot gives it to both.
    std::string place;
    const bool kept = !m_countiesOnly || m_index.HasCounty(number.substr(0, 6));
    if (kept)
        m_index.Lookup(number.substr(0, 6), place);
    std::string fragment;
    if (!place.empty())
        m_make(fragment, place);
    uint64_t made = NotKept;
    if (kept && fragment.size() <= LongestKept) {
        // An empty fragment needs no storage, but its slot must not read as unmade.
        static constexpr char Nothing = '\0';
        const char* text = fragment.empty() ? &Nothing : Keep(fragment);
        made = reinterpret_cast<uint64_t>(text) | uint64_t{fragment.size()} << PointerWidth;
    }
    uint64_t unmade = Unmade;
    if (!std::atomic_ref<uint64_t>(m_slots.get()[code]).compare_exchange_strong(unmade, made, std::memory_order_acq_rel))
        return unmade;   // made by another thread meanwhile
    return made;
}

const char* PlaceFragments::Keep(const std::string& fragment)
{
    Shard& shard = m_shards[std::hash<std::string>{}(fragment) % ShardCount];
    const std::lock_guard lock(shard.mutex);
    const auto found = shard.kept.find(fragment);
    if (found != shard.kept.end())
        return found->second;
    if (shard.blocks.empty() || shard.blockUsed + fragment.size() > BlockSize) {
        shard.blocks.push_back(std::unique_ptr<char[]>(new char[BlockSize]));
        shard.blockUsed = 0;
    }
    char* text = shard.blocks.back().get() + shard.blockUsed;
    std::memcpy(text, fragment.data(), fragment.size());
    shard.blockUsed += fragment.size();
    shard.kept.emplace(fragment, text);
    return text;
}

}  // namespace velmora
