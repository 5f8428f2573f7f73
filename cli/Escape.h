#pragma once
// Putting arbitrary bytes into a tab-separated field or a JSON string.
#include <string>
#include <string_view>

namespace velmora {

// Backslash, tab, CR and LF as \\ \t \r \n; other control bytes, DEL and every byte of an
// ill-formed UTF-8 sequence as \xHH. Well-formed UTF-8 is copied.
void AppendTsvField(std::string& out, std::string_view text);

// The text between JSON quotes: " and \ escaped, control bytes as \n \r \t \b \f or \u00XX,
// each ill-formed UTF-8 sequence as \ufffd, so the result is always valid JSON.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace velmora
