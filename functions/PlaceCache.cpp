#include "velmora/functions/PlaceCache.h"

namespace velmora::functions {

namespace {

// The value of digits known to be digits.
std::size_t DigitsAt(std::string_view number, std::size_t at, std::size_t count)
{
    std::size_t value = 0;
    for (std::size_t i = at; i < at + count; ++i)
        value = value * 10 + static_cast<std::size_t>(number[i] - '0');
    return value;
}

}  // namespace

PlaceCache::PlaceCache(const RegionRules& rules) : m_rules(rules), m_blocks(new std::atomic<Block*>[BlockCount]())
{
}

PlaceCache::~PlaceCache()
{
    for (std::size_t i = 0; i < BlockCount; ++i)
        delete m_blocks[i].load(std::memory_order_relaxed);
}

std::string_view PlaceCache::Place(std::string_view number, std::string& built) const
{
    if (m_rules.DocumentOf(number)) {
        m_rules.Place(number, built);
        return built;
    }
    // CheckNumberForm passed: the first six characters are digits.
    const std::size_t block = DigitsAt(number, 0, 4);
    const std::size_t entry = DigitsAt(number, 4, 2);
    if (const Block* texts = m_blocks[block].load(std::memory_order_acquire))
        if (const std::string* text = (*texts)[entry].load(std::memory_order_acquire))
            return *text;
    return Fill(number, block, entry);
}

// A code without a place is not kept: it costs what the rules take to say so, and a table of
// junk grows nothing.
std::string_view PlaceCache::Fill(std::string_view number, std::size_t block, std::size_t entry) const
{
    std::string place;
    m_rules.Place(number, place);
    if (place.empty())
        return {};
    const std::lock_guard lock(m_filling);
    const std::string& text = *m_texts.insert(std::move(place)).first;
    Block* texts = m_blocks[block].load(std::memory_order_relaxed);
    if (!texts) {
        texts = new Block();
        m_blocks[block].store(texts, std::memory_order_release);
    }
    (*texts)[entry].store(&text, std::memory_order_release);
    return text;
}

}  // namespace velmora::functions
