// The least any bulk verifier must do: read standard input in large blocks, find the lines,
// compute each 18-character line's check character. Prints how many lines match their check
// character and how many lines there were.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>

#include "idnumber/IdNumber.h"

using namespace velmora;

int main()
{
    constexpr std::size_t BlockSize = 1 << 20;
    const std::unique_ptr<char[]> block(new char[BlockSize]);
    std::size_t kept = 0;
    unsigned long lines = 0;
    unsigned long matching = 0;
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, block.get() + kept, BlockSize - kept);
        if (got < 0)
            return 2;
        const char* begin = block.get();
        const char* end = begin + kept + static_cast<std::size_t>(got);
        const auto rest = [&] { return static_cast<std::size_t>(end - begin); };
        while (const char* lf = static_cast<const char*>(std::memchr(begin, '\n', rest()))) {
            const std::string_view line(begin, static_cast<std::size_t>(lf - begin));
            matching += line.size() == 18 && CheckCharOf(line) == line[17];
            ++lines;
            begin = lf + 1;
        }
        kept = rest();
        std::memmove(block.get(), begin, kept);
        if (got == 0 || kept == BlockSize)
            break;
    }
    std::printf("%lu %lu\n", matching, lines);
    return 0;
}
