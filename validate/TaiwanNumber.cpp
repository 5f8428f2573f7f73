// Taiwan's identity numbers: a letter (where the holder first registered), then nine digits, or
// on the older resident certificates a second letter A-D and eight digits. The letter's value
// (A 10 ... with I, O, W, X, Y, Z out of order) gives two digits weighted 1 and 9, the next eight
// characters are weighted 8 to 1 (a second letter as the units digit of its value: A 0 ... D 3)
// and the check digit 1; valid when the sum is divisible by 10. No first letter is refused:
// those of abolished counties stay on old cards.
#include <array>

#include "CardText.h"
#include "velmora/validate/CardChecks.h"
#include "velmora/validate/DocumentKinds.h"

namespace velmora {

namespace {

constexpr char WrongTaiwanMessage[] = "错误的台湾身份号码";

// A to Z.
constexpr std::array<int, 26> LetterValues = {10, 11, 12, 13, 14, 15, 16, 17, 34, 18, 19, 20, 21,
                                              22, 35, 23, 24, 25, 26, 27, 28, 29, 32, 30, 31, 33};

// The third digit of the resident certificate number of 2021.
const char* HolderOfNewForm(char third)
{
    switch (third) {
    case '7': return "无户籍国民";
    case '8': return "香港或澳门居民";
    case '9': return "大陆地区人民";
    default: return "外国人或无国籍人";
    }
}

bool IsAsciiAlnum(char c) { return IsDigit(c) || IsCapital(c) || (c >= 'a' && c <= 'z'); }

}  // namespace

char TaiwanCheckDigit(std::string_view firstNine)
{
    const int letter = LetterValues[static_cast<std::size_t>(firstNine[0] - 'A')];
    const char second = firstNine[1];
    int sum = letter / 10 + letter % 10 * 9;
    sum += (IsCapital(second) ? second - 'A' : second - '0') * 8;
    for (std::size_t i = 2; i < 9; ++i)
        sum += (firstNine[i] - '0') * static_cast<int>(9 - i);
    return static_cast<char>('0' + (10 - sum % 10) % 10);
}

bool ClaimsTaiwanNumber(std::string_view text)
{
    if (text.size() < 2 || !IsCapital(text[0]) || !(IsDigit(text[1]) || IsCapital(text[1])))
        return false;
    for (char c : text)
        if (!IsAsciiAlnum(c))
            return false;
    return true;
}

void ReadTaiwanNumber(std::string_view text, KindReading& out)
{
    out = {};
    const auto fail = [&](VerifyReason reason, char expected = '\0') {
        out.verdict = KindFailure(reason, WrongTaiwanMessage, expected);
    };
    if (text.size() != 10)
        return fail(VerifyReason::Length);
    const char second = text[1];
    const bool national = second == '1' || second == '2';
    const bool newResident = second == '8' || second == '9';
    const bool oldResident = second >= 'A' && second <= 'D';
    if (!(national || newResident || oldResident) || !AllDigits(text.substr(2)))
        return fail(VerifyReason::Form);

    const char expected = TaiwanCheckDigit(text.substr(0, 9));
    if (text[9] != expected)
        return fail(VerifyReason::CheckChar, expected);

    const bool male = second == '1' || second == '8' || second == 'A' || second == 'C';
    out.sex = male ? "男" : "女";
    if (national)
        out.detail = "国民身分证";
    else if (newResident)
        out.detail = std::string("居留证统一证号 ") + HolderOfNewForm(text[2]);
    else
        out.detail = "居留证统一证号（旧式）";
}

}  // namespace velmora
