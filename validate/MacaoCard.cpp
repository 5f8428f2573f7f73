// The Macao resident identity card: a first digit 1, 5 or 7, six digits, one digit in brackets.
// No check rule is published, so a number is judged by its form alone and its answer says so.
#include "CardText.h"
#include "velmora/validate/DocumentKinds.h"

namespace velmora {

namespace {

constexpr char WrongMacaoMessage[] = "错误的澳门身份证号码";

bool HasBracket(std::string_view text)
{
    for (std::string_view bracket : {"(", ")", "（", "）"})
        if (text.find(bracket) != std::string_view::npos)
            return true;
    return false;
}

}  // namespace

// Only with its brackets: eight bare digits are too common a text to be taken for a card.
bool ClaimsMacaoCard(std::string_view text) { return !text.empty() && IsDigit(text[0]) && HasBracket(text); }

void ReadMacaoCard(std::string_view text, KindReading& out)
{
    out = {};
    const std::optional<BracketedCheck> split = SplitBracketedCheck(text);
    if (!split || split->body.size() == text.size() - 1 || !AllDigits(split->body) || !IsDigit(split->check[0])) {
        out.verdict = KindFailure(VerifyReason::Form, WrongMacaoMessage);
        return;
    }
    if (split->body.size() != 7) {
        out.verdict = KindFailure(VerifyReason::Length, WrongMacaoMessage);
        return;
    }
    const char first = split->body[0];
    if (first != '1' && first != '5' && first != '7') {
        out.verdict = KindFailure(VerifyReason::Form, WrongMacaoMessage);
        return;
    }
    out.detail = "format only";
}

}  // namespace velmora
