// The least any bulk verifier must do: read standard input in large blocks, find the lines,
// compute each 18-character line's check character. Prints how many lines match their check
// character and how many lines there were.
#include <cstdio>
#include <string_view>

#include "InputLines.h"
#include "velmora/idnumber/IdNumber.h"

using namespace velmora;

int main()
{
    unsigned long lines = 0;
    unsigned long matching = 0;
    const bool read = ForEachInputLine([&](std::string_view line) {
        matching += line.size() == 18 && CheckCharOf(line) == line[17];
        ++lines;
    });
    if (!read)
        return 2;
    std::printf("%lu %lu\n", matching, lines);
    return 0;
}
