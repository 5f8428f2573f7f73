#include "Escape.h"

#include <unicode/utf8.h>

namespace velmora {

namespace {

constexpr char HexDigits[] = "0123456789abcdef";

void AppendHexByte(std::string& out, const char* prefix, unsigned char byte)
{
    out.append(prefix);
    out.push_back(HexDigits[byte >> 4]);
    out.push_back(HexDigits[byte & 0xF]);
}

// Calls plain(run) for stretches that need no escape (printable ASCII other than what
// needsEscape names, and well-formed UTF-8), and escape(bytes) for each byte below 0x20, DEL,
// byte that needsEscape names, or ill-formed UTF-8 sequence.
template <typename NeedsEscape, typename Plain, typename Escaped>
void Scan(std::string_view text, NeedsEscape needsEscape, Plain plain, Escaped escape)
{
    const auto size = static_cast<int32_t>(text.size());
    const auto slice = [&](int32_t from, int32_t to) {
        return text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    };
    // Most texts are printable ASCII throughout: a plain loop finds where that ends.
    int32_t i = 0;
    while (i < size) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        if (byte < 0x20 || byte >= 0x7F || needsEscape(byte))
            break;
        ++i;
    }
    int32_t runStart = 0;
    while (i < size) {
        const auto byte = static_cast<unsigned char>(text[static_cast<std::size_t>(i)]);
        int32_t next = i + 1;
        if (byte >= 0xE1 && byte <= 0xEC && i + 2 < size &&
            (static_cast<unsigned char>(text[static_cast<std::size_t>(i + 1)]) & 0xC0) == 0x80 &&
            (static_cast<unsigned char>(text[static_cast<std::size_t>(i + 2)]) & 0xC0) == 0x80) {
            // A three-byte character of U+1000-U+CFFF (all of CJK's common block): a lead byte
            // that allows any two continuation bytes, so no check beyond theirs is needed.
            i += 3;
            continue;
        }
        if (byte >= 0x80) {
            UChar32 c = 0;
            next = i;   // U8_NEXT reads the lead byte at next and moves past the sequence
            U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), next, size, c);
            if (c >= 0) {
                i = next;
                continue;
            }
        } else if (byte >= 0x20 && byte != 0x7F && !needsEscape(byte)) {
            i = next;
            continue;
        }
        plain(slice(runStart, i));
        escape(slice(i, next));
        i = runStart = next;
    }
    plain(slice(runStart, size));
}

}  // namespace

void AppendTsvField(std::string& out, std::string_view text)
{
    const auto plain = [&](std::string_view run) { out.append(run); };
    const auto needsEscape = [](unsigned char byte) { return byte == '\\'; };
    Scan(text, needsEscape, plain, [&](std::string_view bytes) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (byte == '\\')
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
    const auto needsEscape = [](unsigned char byte) { return byte == '"' || byte == '\\'; };
    Scan(text, needsEscape, plain, [&](std::string_view bytes) {
        const auto byte = static_cast<unsigned char>(bytes[0]);
        if (byte >= 0x80)
            out.append("\\ufffd");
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

}  // namespace velmora
