#pragma once
// Uniform draws from a 64-bit Mersenne Twister: the same seed gives the same draws.
#include <cstdint>
#include <random>

namespace velmora {

class RandomDraw {
public:
    explicit RandomDraw(uint64_t seed) : m_engine(seed) {}
    // A seed from the system's entropy source, for runs that need not repeat.
    static uint64_t FreshSeed();

    // Uniform in [0, count) for count >= 1. Rejection instead of a library distribution,
    // so that a seed gives the same numbers with every standard library.
    uint64_t Below(uint64_t count);

private:
    std::mt19937_64 m_engine;
};

// The dialog's one generator, seeded from FreshSeed() at its first use in a run. Every
// random pick and every sequence number is a draw of its own from it.
RandomDraw& ProcessRandom();
// Restarts ProcessRandom() from a known seed, so that tests can repeat a run.
void SeedProcessRandom(uint64_t seed);

}  // namespace velmora
