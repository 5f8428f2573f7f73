/*
 * Hides the middle of a text while counting characters, not bytes. MaskNumber first finds where
 * each character starts by stepping with SequenceLength, then cuts only at those offsets, so a
 * multi-byte character is never split.
 */
#include "velmora/idnumber/NumberMask.h"

#include <vector>

namespace velmora {

namespace {

// Bytes of the UTF-8 sequence that starts at text[at], or 1 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // Bytes 0x80-0xC1 and those from 0xF5 up cannot start a valid sequence, so they count as one
    // character. The length is at least 1, which keeps the caller's loop moving.
    const std::size_t length = lead < 0xC2 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 1;
    if (at + length > text.size())
        return 1;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

}  // namespace

std::string MaskNumber(std::string_view text, std::size_t keepFront, std::size_t keepBack)
{
    std::vector<std::size_t> starts;  // byte offset of each character
    for (std::size_t at = 0; at < text.size(); at += SequenceLength(text, at))
        starts.push_back(at);
    const std::size_t count = starts.size();
    // Testing keepFront first keeps the unsigned subtraction from wrapping.
    if (keepFront >= count || keepBack >= count - keepFront)
        return std::string(text);
    // With keepBack 0 the index would be count, one past the end of starts.
    const std::size_t backStart = keepBack == 0 ? text.size() : starts[count - keepBack];
    std::string masked(text.substr(0, starts[keepFront]));
    masked.append(count - keepFront - keepBack, '*');
    masked.append(text.substr(backStart));
    return masked;
}

}  // namespace velmora
