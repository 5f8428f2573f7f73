#pragma once
// A seeded shuffle of 0..size-1 that costs the same for every position and no memory: a
// balanced Feistel network on the smallest even number of bits that holds size - 1, walked
// again from its output until it lands below size (less than four steps on average, since
// the network's domain is less than four times size). Any key gives a bijection, so the first
// n positions give n distinct indices, however close n is to size.
#include <array>
#include <cstdint>

#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

class IndexPermutation {
public:
    // size >= 1; the round keys are drawn from draw.
    IndexPermutation(uint64_t size, RandomDraw& draw);

    // The index at position (position < size).
    uint64_t operator()(uint64_t position) const
    {
        uint64_t value = Network(position);
        while (value >= m_size)
            value = Network(value);
        return value;
    }

private:
    static constexpr int Rounds = 4;

    uint64_t Network(uint64_t value) const;

    uint64_t m_size;
    int m_halfBits = 1;
    uint64_t m_halfMask = 1;
    std::array<uint64_t, Rounds> m_keys{};
};

}  // namespace velmora
