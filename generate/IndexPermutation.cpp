/*
 * Sets up a four-round Feistel network and runs one pass of it per Network call. The constructor
 * fixes the block width and draws the keys, and operator() feeds Network its own output until the
 * result is below m_size.
 */
#include "velmora/generate/IndexPermutation.h"

namespace velmora {

namespace {

// The finaliser of SplitMix64: every input bit reaches every output bit.
uint64_t Mix(uint64_t value)
{
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ULL;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebULL;
    value ^= value >> 31;
    return value;
}

}  // namespace

IndexPermutation::IndexPermutation(uint64_t size, RandomDraw& draw) : m_size(size)
{
    // For a size of 1000 this stops at 5, since 2^10 = 1024. The bound of 32 ends the loop before
    // a shift by 64, which is undefined.
    while (m_halfBits < 32 && (uint64_t{1} << (2 * m_halfBits)) < size)
        ++m_halfBits;
    m_halfMask = (uint64_t{1} << m_halfBits) - 1;
    for (uint64_t& key : m_keys)
        key = draw.Below(UINT64_MAX);
}

uint64_t IndexPermutation::Network(uint64_t value) const
{
    uint64_t left = value >> m_halfBits;
    uint64_t right = value & m_halfMask;
    for (const uint64_t key : m_keys) {
        // Mix after masking cannot be undone, but it only changes left by XOR while right is kept,
        // so the round as a whole stays reversible and no two values meet.
        const uint64_t next = left ^ (Mix(right ^ key) & m_halfMask);
        left = right;
        right = next;
    }
    return (left << m_halfBits) | right;
}

}  // namespace velmora
