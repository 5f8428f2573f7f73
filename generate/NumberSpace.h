#pragma once
// Every number that a set of counties, a run of birth days and a sex allow, numbered in the
// order county, day, sequence: index i is county i / (days * sequences), then day, then
// sequence. The counties and days are positions in the caller's lists.
#include <cstdint>

namespace velmora {

enum class SexChoice { Any, Male, Female };

// The sequences a generated number carries: 100-999, odd for a man and even for a woman, as
// the sex digit tells; 900 for either sex, 450 for one.
inline constexpr int FirstSequence = 100;
inline constexpr int LastSequence = 999;
constexpr uint64_t SequenceCount(SexChoice sex) { return sex == SexChoice::Any ? 900 : 450; }
// The position-th sequence of that sex, in increasing order (position < SequenceCount(sex)).
constexpr int SequenceAt(SexChoice sex, uint64_t position)
{
    const int offset = static_cast<int>(position);
    if (sex == SexChoice::Any)
        return FirstSequence + offset;
    return (sex == SexChoice::Male ? FirstSequence + 1 : FirstSequence) + 2 * offset;
}

struct NumberParts {
    uint64_t county;
    uint64_t day;
    int sequence;
};

class NumberSpace {
public:
    NumberSpace(uint64_t counties, uint64_t days, SexChoice sex)
        : m_counties(counties), m_days(days), m_sex(sex), m_sequences(SequenceCount(sex))
    {
    }

    uint64_t counties() const { return m_counties; }
    uint64_t days() const { return m_days; }
    uint64_t sequences() const { return m_sequences; }
    SexChoice sex() const { return m_sex; }
    // counties * days * sequences; the callers keep it far below 2^64 (a million counties,
    // days of three centuries and 900 sequences make about 10^14).
    uint64_t size() const { return m_counties * m_days * m_sequences; }

    // The parts of the index-th number (index < size()).
    NumberParts At(uint64_t index) const
    {
        const uint64_t sequence = index % m_sequences;
        const uint64_t rest = index / m_sequences;
        return {rest / m_days, rest % m_days, SequenceAt(m_sex, sequence)};
    }

private:
    uint64_t m_counties;
    uint64_t m_days;
    SexChoice m_sex;
    uint64_t m_sequences;
};

}  // namespace velmora
