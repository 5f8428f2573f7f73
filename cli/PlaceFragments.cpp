#include "PlaceFragments.h"

#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

constexpr std::size_t CodeCount = 1000000;
constexpr std::size_t BlockSize = 64 * 1024;

}  // namespace

PlaceFragments::PlaceFragments(const RegionIndex& index, MakeFragment make)
    : m_index(index), m_make(make), m_slots(static_cast<uint64_t*>(std::calloc(CodeCount, sizeof(uint64_t))), std::free)
{
    if (!m_slots)
        throw std::bad_alloc();
}

PlaceFragments::~PlaceFragments() = default;

uint64_t PlaceFragments::Make(std::size_t code, std::string_view number)
{
    const std::lock_guard lock(m_making);
    std::atomic_ref<uint64_t> slot(m_slots.get()[code]);
    if (const uint64_t made = slot.load(std::memory_order_relaxed); made != Unmade)
        return made;   // made by another thread meanwhile
    std::string place;
    m_index.Lookup(number.substr(0, 6), place);
    std::string fragment;
    if (!place.empty())
        m_make(fragment, place);
    uint64_t made = TooLong;
    if (fragment.size() <= LongestKept) {
        // An empty fragment needs no storage, but its slot must not read as unmade.
        static constexpr char Nothing = '\0';
        const char* text = fragment.empty() ? &Nothing : Keep(fragment);
        made = reinterpret_cast<uint64_t>(text) | uint64_t{fragment.size()} << PointerWidth;
    }
    slot.store(made, std::memory_order_release);
    return made;
}

const char* PlaceFragments::Keep(const std::string& fragment)
{
    const auto found = m_kept.find(fragment);
    if (found != m_kept.end())
        return found->second;
    if (m_blocks.empty() || m_blockUsed + fragment.size() > BlockSize) {
        m_blocks.push_back(std::make_unique<char[]>(BlockSize));
        m_blockUsed = 0;
    }
    char* text = m_blocks.back().get() + m_blockUsed;
    std::memcpy(text, fragment.data(), fragment.size());
    m_blockUsed += fragment.size();
    m_kept.emplace(fragment, text);
    return text;
}

}  // namespace velmora
