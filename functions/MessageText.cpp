/*
 * Makes message text out of bytes that may be anything. One decoder measures the UTF-8 character
 * at a position; the quoting and the ASCII form walk the text with it and step a single byte where
 * it finds none, so both reach the end of any input. Cutting only looks for continuation bytes and
 * therefore relies on a message that is well formed already.
 */
#include "velmora/functions/MessageText.h"

#include <algorithm>
#include <cstdio>

namespace velmora::functions {

namespace {

// Bytes of the well-formed UTF-8 character at text[at] (no overlong form, no surrogate, at
// most U+10FFFF), or 0 when none begins there.
std::size_t CharacterLength(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The range of the second byte, narrower after four leads: E0 and F0 raise its start (no
    // overlong form), ED lowers its end (no surrogate), F4 too (nothing above U+10FFFF).
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length is tested first: at the end of the text byte(1) would lie outside it.
    if (at + length > text.size() || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

unsigned CodePoint(std::string_view character)
{
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1)
        return lead;
    // Masks off the length bits of the lead: E5 8C 97 has three bytes, so the mask is 0x0F and the
    // value goes 5, 0x14C, 0x5317.
    unsigned value = lead & (0x7Fu >> character.size());
    for (std::size_t i = 1; i < character.size(); ++i)
        value = (value << 6) | (static_cast<unsigned char>(character[i]) & 0x3Fu);
    return value;
}

std::string Hex(const char* format, unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::string QuotedText(std::string_view text, std::size_t maxBytes)
{
    constexpr std::string_view More = "...";
    std::string shown;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::string piece = length == 0 || lead < 0x20 || lead == 0x7F ? Hex("\\x%02X", lead)
                                                                              : std::string(text.substr(at, length));
        const std::size_t step = length == 0 ? 1 : length;
        // Room for "..." is kept unless this piece is the last.
        const std::size_t room = at + step < text.size() ? maxBytes - std::min(maxBytes, More.size()) : maxBytes;
        // A piece goes in whole or not at all, so neither an escape nor a character is split.
        if (shown.size() + piece.size() > room)
            return shown.append(More);
        shown += piece;
        at += step;
    }
    return shown;
}

std::string_view CutMessage(std::string_view message, std::size_t maxBytes)
{
    if (message.size() <= maxBytes)
        return message;
    // message[end] is the first byte left out, and exists because the message is longer than
    // maxBytes.
    std::size_t end = maxBytes;
    // Back over the continuation bytes of a character the limit splits.
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80)
        --end;
    return message.substr(0, end);
}

std::string AsciiMessage(std::string_view message)
{
    std::string ascii;
    for (std::size_t at = 0; at < message.size();) {
        const std::size_t length = CharacterLength(message, at);
        if (length == 1) {
            ascii += message[at];
        } else if (length == 0) {
            ascii += Hex("\\x%02X", static_cast<unsigned char>(message[at]));
        } else {
            ascii += Hex("\\u{%04X}", CodePoint(message.substr(at, length)));
        }
        at += length == 0 ? 1 : length;
    }
    return ascii;
}

}  // namespace velmora::functions
