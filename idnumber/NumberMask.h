#pragma once
// A number with its middle hidden, for lists shared without exposing their people.
#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::size_t DefaultMaskFront = 6;
inline constexpr std::size_t DefaultMaskBack = 4;

// The text with every character but the first `keepFront` and the last `keepBack` replaced
// by '*': "110105********002X" for an 18-character number with 6 and 4. A text of no more than
// keepFront + keepBack characters has no middle and is returned as it is. Characters are UTF-8
// sequences; a byte that starts none counts as one character.
std::string MaskNumber(std::string_view text, std::size_t keepFront = DefaultMaskFront,
                       std::size_t keepBack = DefaultMaskBack);

}  // namespace velmora
