#include "CsvField.h"

#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

constexpr std::uint64_t EachByte = 0x0101010101010101;
constexpr std::uint64_t HighBits = 0x8080808080808080;

// Whether any of the eight bytes of word is byte (the classic test for a zero byte, on
// word ^ byte repeated): exact for "any", which is all that is asked.
constexpr bool HasByte(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (EachByte * byte);
    return ((x - EachByte) & ~x & HighBits) != 0;
}

bool IsSpecial(char c, char delimiter) { return c == delimiter || c == '"' || c == '\r' || c == '\n'; }

}  // namespace

bool CsvFieldNeedsQuotes(std::string_view field, char delimiter)
{
    // Every field of every answer row passes here: eight bytes at a time.
    std::size_t i = 0;
    for (; i + 8 <= field.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, field.data() + i, 8);
        if (HasByte(word, static_cast<unsigned char>(delimiter)) || HasByte(word, '"') || HasByte(word, '\r') ||
            HasByte(word, '\n'))
            return true;
    }
    for (; i < field.size(); ++i)
        if (IsSpecial(field[i], delimiter))
            return true;
    return false;
}

void AppendCsvField(std::string& out, std::string_view field, char delimiter)
{
    if (!CsvFieldNeedsQuotes(field, delimiter)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (char c : field) {
        if (c == '"')
            out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace velmora
