#pragma once
// Decimal digits in texts: the one set of helpers every reader of numbers and codes uses.
#include <cstddef>
#include <string_view>

namespace velmora {

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// The value of a text of digits only (the caller has checked them).
constexpr std::size_t DigitsValue(std::string_view digits)
{
    std::size_t value = 0;
    for (char c : digits)
        value = value * 10 + static_cast<std::size_t>(c - '0');
    return value;
}

}  // namespace velmora
