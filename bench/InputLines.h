#pragma once
// How the floor loops read: standard input in 1 MiB blocks, each line handed over without its
// LF, with no copy and no allocation per line. A last line without LF is not handed over.
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string_view>

// Calls onLine for every line; false on a read error.
template <class OnLine>
bool ForEachInputLine(OnLine onLine)
{
    constexpr std::size_t BlockSize = 1 << 20;
    const std::unique_ptr<char[]> block(new char[BlockSize]);
    std::size_t kept = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block.get() + kept, BlockSize - kept);
        if (got < 0)
            return false;
        const char* begin = block.get();
        const char* end = begin + kept + static_cast<std::size_t>(got);
        const auto rest = [&] { return static_cast<std::size_t>(end - begin); };
        while (const char* lf = static_cast<const char*>(std::memchr(begin, '\n', rest()))) {
            onLine(std::string_view(begin, static_cast<std::size_t>(lf - begin)));
            begin = lf + 1;
        }
        kept = rest();
        std::memmove(block.get(), begin, kept);
        if (got == 0 || kept == BlockSize)
            return true;
    }
}
