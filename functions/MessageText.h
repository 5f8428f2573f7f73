#pragma once
// Messages that show a value the user gave (a rules text): each host passes them on to a
// terminal, a client library or a log, so they are valid UTF-8 with no control character,
// and cut only between characters.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::functions {

// The text as a message shows it: tab, line ends and other control characters, DEL and
// every byte that begins no UTF-8 character written \xNN; at most maxBytes of it, ending
// with "..." when it is longer.
std::string QuotedText(std::string_view text, std::size_t maxBytes);

// The longest start of a UTF-8 message that fits maxBytes and ends between two characters.
std::string_view CutMessage(std::string_view message, std::size_t maxBytes);

// The message with every character beyond ASCII written \u{XXXX}, for a host whose encoding
// may not hold it.
std::string AsciiMessage(std::string_view message);

}  // namespace velmora::functions
