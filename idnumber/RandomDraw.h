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

    // A count to draw below many times, with its rejection limit worked out once.
    struct Bound {
        explicit Bound(uint64_t below) : count(below), limit(UINT64_MAX - UINT64_MAX % below) {}
        uint64_t count;
        // The largest multiple of count that fits: values at or above it would favour small results.
        uint64_t limit;
    };

    // Uniform in [0, count) for count >= 1. Rejection instead of a library distribution,
    // so that a seed gives the same numbers with every standard library.
    uint64_t Below(uint64_t count) { return Below(Bound(count)); }
    uint64_t Below(const Bound& bound)
    {
        uint64_t value = m_engine();
        while (value >= bound.limit)
            value = m_engine();
        return value % bound.count;
    }

private:
    std::mt19937_64 m_engine;
};

// The dialog's one generator, seeded from FreshSeed() at its first use in a run. Every
// random pick and every sequence number is a draw of its own from it.
RandomDraw& ProcessRandom();
// Restarts ProcessRandom() from a known seed, so that tests can repeat a run.
void SeedProcessRandom(uint64_t seed);

}  // namespace velmora
