#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

uint64_t RandomDraw::FreshSeed()
{
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
}

uint64_t RandomDraw::Below(uint64_t count)
{
    // The largest multiple of count that fits: values at or above it would favour small results.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % count;
    uint64_t value = m_engine();
    while (value >= limit)
        value = m_engine();
    return value % count;
}

RandomDraw& ProcessRandom()
{
    static RandomDraw draw(RandomDraw::FreshSeed());
    return draw;
}

void SeedProcessRandom(uint64_t seed)
{
    ProcessRandom() = RandomDraw(seed);
}

}  // namespace velmora
