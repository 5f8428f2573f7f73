#pragma once
// One field of a delimited table (RFC 4180 rules with any one-byte delimiter).
#include <string>
#include <string_view>

namespace velmora {

// Whether the field must be quoted: it holds the delimiter, a double quote, CR or LF.
bool CsvFieldNeedsQuotes(std::string_view field, char delimiter);
// Appends the field to out, in double quotes with each inner quote doubled when it needs them,
// as it is otherwise.
void AppendCsvField(std::string& out, std::string_view field, char delimiter = ',');

}  // namespace velmora
