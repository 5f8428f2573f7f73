#include "velmora/functions/PlaceCache.h"

#include <cstdlib>
#include <new>

namespace velmora::functions {

namespace {

template <typename T>
T Published(T& slot, std::memory_order order = std::memory_order_acquire)
{
    return std::atomic_ref<T>(slot).load(order);
}

template <typename T>
void Publish(T& slot, std::size_t value)
{
    std::atomic_ref<T>(slot).store(static_cast<T>(value), std::memory_order_release);
}

}  // namespace

void PlaceCache::Free::operator()(void* memory) const
{
    std::free(memory);
}

template <typename T>
PlaceCache::Table<T> PlaceCache::Zeroed(std::size_t count)
{
    void* memory = std::calloc(count, sizeof(T));
    if (!memory)
        throw std::bad_alloc();
    return Table<T>(static_cast<T*>(memory));
}

PlaceCache::PlaceCache(const RegionRules& rules)
    : m_rules(rules),
      m_blockOf(Zeroed<std::uint16_t>(BlockCount)),
      m_textOf(Zeroed<std::uint32_t>(BlockCount * BlockSize)),
      m_textBytes(Zeroed<char>(TextBytes))
{
}

PlaceCache::~PlaceCache() = default;

std::string_view PlaceCache::KindPlace(std::string_view number, std::string& built) const
{
    m_rules.Place(number, built);
    return built;
}

// A code without a place is not kept: it costs what the rules take to say so, and a table of
// junk grows nothing. Nor is a text longer than an entry tells, or past the room for texts (no
// region data comes near either): it is built each time.
std::string_view PlaceCache::Fill(std::string_view number, std::size_t block, std::size_t entry,
                                  std::string& built) const
{
    std::string place;
    m_rules.Place(number, place);
    if (place.empty())
        return {};
    const std::lock_guard lock(m_filling);
    auto found = m_entries.find(place);
    if (found == m_entries.end()) {
        if (place.size() > LongestText || m_used + place.size() > TextBytes) {
            built = std::move(place);
            return built;
        }
        char* text = &m_textBytes[m_used];
        place.copy(text, place.size());
        const auto at = static_cast<std::uint32_t>(m_used << LengthBits | place.size());
        m_used += place.size();
        found = m_entries.emplace(std::string_view(text, place.size()), at).first;
    }
    std::size_t blockNumber = Published(m_blockOf[block], std::memory_order_relaxed);
    if (blockNumber == 0) {
        blockNumber = ++m_blocks;
        Publish(m_blockOf[block], blockNumber);
    }
    Publish(m_textOf[(blockNumber - 1) * BlockSize + entry], found->second);
    return found->first;
}

}  // namespace velmora::functions
