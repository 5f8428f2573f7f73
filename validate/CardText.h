#pragma once
// What the card rules of Hong Kong and Macao share: a check character printed in brackets.
#include <optional>
#include <string_view>

#include "velmora/idnumber/Digits.h"

namespace velmora {

struct BracketedCheck {
    std::string_view body;    // what comes before the check character
    std::string_view check;   // one character
};

// Splits "BODY(C)", "BODY（C）" (either bracket half- or full-width) or "BODYC". Nothing for a
// text with a bracket alone, a bracket elsewhere or more than one character between them.
inline std::optional<BracketedCheck> SplitBracketedCheck(std::string_view text)
{
    const auto dropEnd = [](std::string_view& part, std::string_view half, std::string_view full) {
        for (std::string_view bracket : {half, full}) {
            if (part.ends_with(bracket)) {
                part.remove_suffix(bracket.size());
                return true;
            }
        }
        return false;
    };
    std::string_view rest = text;
    const bool closed = dropEnd(rest, ")", "）");
    if (rest.empty())
        return std::nullopt;
    const std::string_view check = rest.substr(rest.size() - 1);
    rest.remove_suffix(1);
    if (closed && !dropEnd(rest, "(", "（"))
        return std::nullopt;
    for (std::string_view bracket : {"(", ")", "（", "）"})
        if (rest.find(bracket) != std::string_view::npos)
            return std::nullopt;
    return BracketedCheck{rest, check};
}

inline bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace velmora
