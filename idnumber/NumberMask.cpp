#include "velmora/idnumber/NumberMask.h"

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

// Two passes over the text, one to count its characters and one to find where the kept back
// begins, so that the only memory taken is the answer's.
std::string MaskNumber(std::string_view text, std::size_t keepFront, std::size_t keepBack)
{
    std::size_t count = 0;
    std::size_t frontEnd = text.size();   // byte offset of character keepFront
    for (std::size_t at = 0; at < text.size(); at += SequenceLength(text, at)) {
        if (count == keepFront)
            frontEnd = at;
        ++count;
    }
    if (keepFront >= count || keepBack >= count - keepFront)
        return std::string(text);
    std::size_t backStart = text.size();
    std::size_t index = 0;
    for (std::size_t at = 0; at < text.size() && keepBack > 0; at += SequenceLength(text, at), ++index) {
        if (index == count - keepBack) {
            backStart = at;
            break;
        }
    }
    std::string masked;
    masked.reserve(frontEnd + (count - keepFront - keepBack) + (text.size() - backStart));
    masked.append(text.substr(0, frontEnd));
    masked.append(count - keepFront - keepBack, '*');
    masked.append(text.substr(backStart));
    return masked;
}

}  // namespace velmora
