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

    // A count to draw below many times, with its rejection limit and the constant of its
    // remainder worked out once: the remainder is then two multiplications instead of a
    // division (Lemire, Kaser and Kurz, "Faster remainder by direct computation", 2019), with
    // the same result.
    class Bound {
    public:
        explicit Bound(uint64_t below)
            : m_count(below), m_limit(UINT64_MAX - UINT64_MAX % below), m_inverse(~Wide{0} / below + 1)
        {
        }
        uint64_t count() const { return m_count; }
        // The largest multiple of count that fits: values at or above it would favour small results.
        uint64_t limit() const { return m_limit; }
        // value % count.
        uint64_t Remainder(uint64_t value) const
        {
            const Wide low = m_inverse * value;
            const Wide bottom = ((low & UINT64_MAX) * m_count) >> 64;
            return static_cast<uint64_t>((bottom + (low >> 64) * m_count) >> 64);
        }

    private:
        __extension__ typedef unsigned __int128 Wide;
        uint64_t m_count;
        uint64_t m_limit;
        Wide m_inverse;   // 2^128 / count rounded up (0 for a count of 1, whose remainders are 0)
    };

    // Uniform in [0, count) for count >= 1. Rejection instead of a library distribution,
    // so that a seed gives the same numbers with every standard library.
    uint64_t Below(uint64_t count) { return Below(Bound(count)); }
    uint64_t Below(const Bound& bound)
    {
        uint64_t value = m_engine();
        while (value >= bound.limit())
            value = m_engine();
        return bound.Remainder(value);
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
