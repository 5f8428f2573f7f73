#include "velmora/generate/NumberAssembly.h"

#include <cstdlib>
#include <cstring>

namespace velmora {

namespace {

// value as exactly width digits, with leading zeros; false when it does not fit.
bool AppendDigits(std::string& text, int value, int width)
{
    if (value < 0)
        return false;
    // The digits are filled in from the right: 7 in width 2 becomes "07". For 123 in width 2 the
    // text gets "23" and 1 is left over, so the result is false although text has already grown;
    // the caller must then drop it.
    std::string digits(static_cast<std::size_t>(width), '0');
    for (auto place = digits.rbegin(); place != digits.rend(); ++place, value /= 10)
        *place = static_cast<char>('0' + value % 10);
    text += digits;
    return value == 0;
}

void PutTwoDigits(char* at, int value)
{
    at[0] = static_cast<char>('0' + value / 10);
    at[1] = static_cast<char>('0' + value % 10);
}

}  // namespace

// The getters fall back to the characters of the record's whole number, so a record made from a
// full 18-character number passes without a single setter call.
bool HasAllParts(const CIdNumber& record)
{
    return !record.GetRegionCode().empty() && !record.GetBirthYear().empty() &&
           !record.GetBirthMonth().empty() && !record.GetBirthDay().empty();
}

std::string AssembleNumber(std::string_view region, int year, int month, int day, int sequence, int length)
{
    if (length != 15 && length != 18)
        return {};
    const bool longForm = length == 18;
    // The short form keeps the year's last two digits, of a year that has four at most.
    const int yearPart = longForm || year > 9999 ? year : year % 100;
    std::string number(region);
    if (!AppendDigits(number, yearPart, longForm ? 4 : 2) || !AppendDigits(number, month, 2) ||
        !AppendDigits(number, day, 2) || !AppendDigits(number, sequence, 3))
        return {};
    // A six-digit region and the 4 + 2 + 2 + 3 digits after it make the 17 characters that
    // CheckCharOf reads.
    if (longForm)
        number += CheckCharOf(number);
    return number;
}

std::size_t AssembleNumberInto(char* out, std::string_view region, int year, int month, int day, int sequence,
                               bool fifteenDigits)
{
    char date[8];
    // Moving at past the century lets both forms share the offsets below: 7 March 1990 becomes
    // 19900307, or 900307 in the short form.
    char* at = date;
    if (!fifteenDigits) {
        PutTwoDigits(at, year / 100);
        at += 2;
    }
    PutTwoDigits(at, year % 100);
    PutTwoDigits(at + 2, month);
    PutTwoDigits(at + 4, day);
    return AssembleNumberInto(out, region, std::string_view(date, fifteenDigits ? 6 : 8), sequence);
}

std::size_t AssembleNumberInto(char* out, std::string_view region, std::string_view dateDigits, int sequence)
{
    std::memcpy(out, region.data(), 6);
    std::memcpy(out + 6, dateDigits.data(), dateDigits.size());
    char* const sequenceDigits = out + 6 + dateDigits.size();
    sequenceDigits[0] = static_cast<char>('0' + sequence / 100);
    PutTwoDigits(sequenceDigits + 1, sequence % 100);
    if (dateDigits.size() == 6)
        return 15;
    // CheckCharOf's rule, on characters known to be digits.
    int sum = 0;
    WeightedDigitSum(out, sum);
    out[17] = CheckCharTable[sum % 11];
    return 18;
}

std::string AssembleNumber(const CIdNumber& record, int lengthIndex)
{
    if (lengthIndex != LengthIndex15 && lengthIndex != LengthIndex18)
        return {};
    // An empty part reads as 0 and is written as zeros instead of being refused; HasAllParts is
    // what tells that case apart.
    const auto value = [](const std::string& text) { return std::atoi(text.c_str()); };
    return AssembleNumber(record.GetRegionCode(), value(record.GetBirthYear()), value(record.GetBirthMonth()),
                          value(record.GetBirthDay()), record.GetSequence(), lengthIndex == LengthIndex18 ? 18 : 15);
}

}  // namespace velmora
