// The Hong Kong identity card: one or two capital letters, six digits, a check character 0-9 or
// A, usually in brackets. Letters count 10 (A) to 35 (Z), a single letter is read after a blank
// worth 36; weights 9 and 8 on the letter places, 7 to 2 on the digits, 1 on the check (A = 10);
// valid when the sum is divisible by 11. No prefix is refused for its letters: none is published.
#include "CardText.h"
#include "velmora/validate/CardChecks.h"
#include "velmora/validate/DocumentKinds.h"

namespace velmora {

namespace {

constexpr char WrongHongKongMessage[] = "错误的香港身份证号码";

std::size_t LeadingCapitals(std::string_view text)
{
    std::size_t count = 0;
    while (count < text.size() && IsCapital(text[count]))
        ++count;
    return count;
}

int LetterValue(char letter) { return letter - 'A' + 10; }

}  // namespace

char HongKongCheckChar(std::string_view letters, std::string_view digits)
{
    int sum = letters.size() == 1 ? 36 * 9 + LetterValue(letters[0]) * 8
                                  : LetterValue(letters[0]) * 9 + LetterValue(letters[1]) * 8;
    for (std::size_t i = 0; i < 6; ++i)
        sum += (digits[i] - '0') * static_cast<int>(7 - i);
    const int check = (11 - sum % 11) % 11;
    return check == 10 ? 'A' : static_cast<char>('0' + check);
}

bool ClaimsHongKongCard(std::string_view text)
{
    const std::size_t letters = LeadingCapitals(text);
    return (letters == 1 || letters == 2) && letters < text.size() && IsDigit(text[letters]);
}

void ReadHongKongCard(std::string_view text, KindReading& out)
{
    out = {};
    const auto fail = [&](VerifyReason reason, char expected = '\0') {
        out.verdict = KindFailure(reason, WrongHongKongMessage, expected);
    };
    const std::optional<BracketedCheck> split = SplitBracketedCheck(text);
    if (!split)
        return fail(VerifyReason::Form);
    const std::size_t letters = LeadingCapitals(split->body);
    const std::string_view digits = split->body.substr(letters);
    const char check = split->check[0];
    if (letters < 1 || letters > 2 || !AllDigits(digits) || !(IsDigit(check) || check == 'A'))
        return fail(VerifyReason::Form);
    if (digits.size() != 6)
        return fail(VerifyReason::Length);
    const char expected = HongKongCheckChar(split->body.substr(0, letters), digits);
    if (check != expected)
        return fail(VerifyReason::CheckChar, expected);
}

}  // namespace velmora
