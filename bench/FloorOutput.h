#pragma once
// What the floor loops that copy prepared fragments share: one output buffer written out in
// writes of about 4 MiB, and a table of fragments by six-digit code, each made the first time
// its code comes up and kept in one flat text.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "FloorVerdict.h"

namespace floor_loop {

class Output {
public:
    // Room for any line of the benchmark's input after the last flush.
    static constexpr std::size_t FlushAt = 4 << 20;

    Output() : m_out(new char[FlushAt + (64 << 10)]) {}

    // Where the next line goes, after a flush when the buffer is full.
    char* Next()
    {
        if (m_used > FlushAt)
            Flush();
        return m_out.get() + m_used;
    }
    // The line written up to end.
    void Done(const char* end) { m_used = static_cast<std::size_t>(end - m_out.get()); }

    bool Flush()
    {
        const bool written = ::write(STDOUT_FILENO, m_out.get(), m_used) == static_cast<ssize_t>(m_used);
        m_used = 0;
        return written;
    }

private:
    std::unique_ptr<char[]> m_out;
    std::size_t m_used = 0;
};

inline char* Put(char* at, std::string_view text)
{
    std::memcpy(at, text.data(), text.size());
    return at + text.size();
}

// The fragment of each six-digit code, made by make(code) the first time; empty for a code
// without one.
template <typename Make>
class Fragments {
public:
    explicit Fragments(Make make)
        : m_make(make), m_slots(static_cast<uint64_t*>(std::calloc(1000000, sizeof(uint64_t))), &std::free)
    {
    }

    // A slot holds the fragment's offset in m_text and its size plus one (0: not made yet).
    std::string_view Of(std::string_view number)
    {
        uint64_t& slot = m_slots.get()[static_cast<std::size_t>(Value(number.data(), 6))];
        if (slot == 0) {
            const std::size_t offset = m_text.size();
            m_make(number.substr(0, 6), m_text);
            slot = offset << 16 | (m_text.size() - offset + 1);
        }
        return std::string_view(m_text).substr(slot >> 16, (slot & 0xFFFF) - 1);
    }

private:
    Make m_make;
    // calloc: the pages of codes never seen are never touched.
    std::unique_ptr<uint64_t, decltype(&std::free)> m_slots;
    std::string m_text;
};

}  // namespace floor_loop
