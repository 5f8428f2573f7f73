#pragma once
// The check characters of the identity cards of their own form, for their rules and for
// generating numbers of them.
#include <string_view>

namespace velmora {

// The check character of a Hong Kong card: '0'-'9' or 'A'. letters are one or two capitals,
// digits six digits.
char HongKongCheckChar(std::string_view letters, std::string_view digits);
// The check digit of a Taiwan number from its first nine characters: a capital, then a digit
// or (older resident certificates) a capital A-D, then seven digits.
char TaiwanCheckDigit(std::string_view firstNine);

}  // namespace velmora
