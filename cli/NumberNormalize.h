#pragma once
// The typed text of a number as --normalize judges it: what a spreadsheet or a form makes of
// a number, undone.
#include <string>
#include <string_view>

namespace velmora {

// Replaces out with the text in Unicode NFKC (full-width digits and letters become ASCII),
// with every blank (Unicode white space) and hyphen or dash removed, and a final 'x' made
// 'X'. Ill-formed UTF-8 becomes U+FFFD.
void NormalizeNumber(std::string_view typed, std::string& out);

}  // namespace velmora
