#include "velmora/idnumber/NumberFields.h"

#include "velmora/idnumber/Digits.h"

namespace velmora {

std::string SexText(char sequenceDigit)
{
    const int value = IsDigit(sequenceDigit) ? sequenceDigit - '0' : 0;
    return value % 2 == 1 ? "男" : "女";
}

char SexCharOf(std::string_view number)
{
    // Zero-based positions of the sequence's last digit. Every length other than 15 is read as the
    // long form, and a number too short for it gives '\0', which SexText counts as 0.
    const std::size_t position = number.size() == 15 ? 14 : 16;
    return position < number.size() ? number[position] : '\0';
}

// Writes into text in place, so that a reused text keeps its buffer. A text of another length
// (the dialog shows the fields of what it is given) gets what its characters allow.
void WriteBirthdayText(std::string_view number, std::string& text)
{
    if (number.size() == 15 || number.size() == 18) {
        text.resize(BirthdayTextBytes);
        PutBirthdayText(text.data(), number);
        return;
    }
    const auto part = [&](std::size_t offset, std::size_t count) {
        return offset < number.size() ? number.substr(offset, count) : std::string_view{};
    };
    text.clear();
    if (number.size() == 15) {
        text.append("19").append(part(6, 2));
        text.append("年").append(part(8, 2)).append("月").append(part(10, 2)).append("日");
    } else {
        text.append(part(6, 4));
        text.append("年").append(part(10, 2)).append("月").append(part(12, 2)).append("日");
    }
}

void FillResultFields(std::string_view number, std::string_view place, ResultFields& out)
{
    out.place.assign(place);
    FillNumberFields(number, out);
}

void FillNumberFields(std::string_view number, ResultFields& out)
{
    out.number.assign(number);
    out.sex = SexText(SexCharOf(number));
    WriteBirthdayText(number, out.birthday);
}

}  // namespace velmora
