#include "Escape.h"

#include <unicode/utf8.h>

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, const char* prefix, unsigned char byte)
{
    out.append(prefix);
    out.push_back(HexDigits[byte >> 4]);
    out.push_back(HexDigits[byte & 0xF]);
}

// Calls plain(run) for stretches that need no escape, and special(i, length, wellFormed)
// for a byte below 0x20, DEL, a byte in needsEscape, or a non-ASCII sequence.
template <typename Plain, typename Special>
void Scan(std::string_view text, std::string_view needsEscape, Plain plain, Special special)
{
    const auto size = static_cast<int32_t>(text.size());
    int32_t runStart = 0;
    for (int32_t i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if (byte >= 0x20 && byte < 0x7F && needsEscape.find(static_cast<char>(byte)) == std::string_view::npos) {
            ++i;
            continue;
        }
        plain(text.substr(static_cast<std::size_t>(runStart), static_cast<std::size_t>(i - runStart)));
        const int32_t start = i;
        if (byte < 0x80) {
            ++i;
            special(text.substr(static_cast<std::size_t>(start), 1), true);
        } else {
            UChar32 c = 0;
            U8_NEXT(text.data(), i, size, c);
            special(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)), c >= 0);
        }
        runStart = i;
    }
    plain(text.substr(static_cast<std::size_t>(runStart)));
}

}  // namespace

void AppendTsvField(std::string& out, std::string_view text)
{
    const auto plain = [&](std::string_view run) { out.append(run); };
    Scan(text, "\\", plain, [&](std::string_view bytes, bool wellFormed) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (byte >= 0x80 && wellFormed)
            out.append(bytes);
        else if (byte == '\\')
            out.append("\\\\");
        else if (byte == '\t')
            out.append("\\t");
        else if (byte == '\n')
            out.append("\\n");
        else if (byte == '\r')
            out.append("\\r");
        else
            for (char b : bytes)
                AppendHexByte(out, "\\x", static_cast<unsigned char>(b));
    });
}

void AppendJsonString(std::string& out, std::string_view text)
{
    const auto plain = [&](std::string_view run) { out.append(run); };
    Scan(text, "\"\\", plain, [&](std::string_view bytes, bool wellFormed) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (byte >= 0x80)
            out.append(wellFormed ? bytes : std::string_view("\\ufffd"));
        else if (byte == '"')
            out.append("\\\"");
        else if (byte == '\\')
            out.append("\\\\");
        else if (byte == '\n')
            out.append("\\n");
        else if (byte == '\r')
            out.append("\\r");
        else if (byte == '\t')
            out.append("\\t");
        else if (byte == '\b')
            out.append("\\b");
        else if (byte == '\f')
            out.append("\\f");
        else
            AppendHexByte(out, "\\u00", byte);
    });
}
