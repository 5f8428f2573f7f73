#pragma once
// The texts the dialog shows for a 15- or 18-character number: sex and birthday.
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

}  // namespace velmora
