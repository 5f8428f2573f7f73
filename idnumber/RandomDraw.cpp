/*
 * Seeds and holds the shared generator. Reseeding assigns into the same object, so references from
 * ProcessRandom() stay valid.
 */
#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

uint64_t RandomDraw::FreshSeed()
{
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32) ^ device();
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
