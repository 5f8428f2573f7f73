#pragma once
// The texts the dialog shows for a 15- or 18-character number: sex and birthday.
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace velmora {

// "男" for an odd digit, "女" for an even one; a non-digit counts as 0.
std::string SexText(char sequenceDigit);
// The sex character of a number: character 17 of the 18-character form, 15 of the 15-character form.
char SexCharOf(std::string_view number);
// The four result fields the dialog shows for a number. The birthday is "YYYY年MM月DD日" from
// characters 7-14 of an 18-character number, "19YY年MM月DD日" from characters 7-12 of a
// 15-character one.
struct ResultFields {
    std::string number;
    std::string place;
    std::string sex;
    std::string birthday;
};

// Fills the fields of a 15- or 18-character number and its place text.
void FillResultFields(std::string_view number, std::string_view place, ResultFields& out);
// The same, leaving out.place as it is.
void FillNumberFields(std::string_view number, ResultFields& out);
// The birthday field alone, written over text (which keeps its buffer).
void WriteBirthdayText(std::string_view number, std::string& text);

// The one layout of the sex and birthday texts, also for the bulk paths that write lines
// straight into an output buffer. number is 15 or 18 characters with digits where the date
// and the sex digit are (as every number that passed the form checks).
inline constexpr std::size_t SexTextBytes = 3;        // 男 or 女 in UTF-8
inline constexpr std::size_t BirthdayTextBytes = 17;  // YYYY年MM月DD日

// Writes the sex text at `at`; gives the end.
inline char* PutSexText(char* at, std::string_view number)
{
    const char digit = number[number.size() == 15 ? 14 : 16];
    std::memcpy(at, (digit - '0') % 2 == 1 ? "男" : "女", SexTextBytes);
    return at + SexTextBytes;
}

// Writes the birthday text at `at`: the date's digits, 19YY for the 15-character form; gives
// the end.
inline char* PutBirthdayText(char* at, std::string_view number)
{
    const bool longForm = number.size() != 15;
    const char* date = number.data() + 6;
    std::memcpy(at, longForm ? date : "19", 2);
    date += longForm ? 2 : 0;
    std::memcpy(at + 2, date, 2);
    std::memcpy(at + 4, "年", 3);
    std::memcpy(at + 7, date + 2, 2);
    std::memcpy(at + 9, "月", 3);
    std::memcpy(at + 12, date + 4, 2);
    std::memcpy(at + 14, "日", 3);
    return at + BirthdayTextBytes;
}

}  // namespace velmora
