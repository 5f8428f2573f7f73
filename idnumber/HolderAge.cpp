#include "velmora/idnumber/HolderAge.h"

#include <cstdio>
#include <cstring>
#include <ctime>

#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/Digits.h"

namespace velmora {

namespace {

// DigitsValue does no checking, so the characters must have passed AllDigits before this call.
int FieldValue(std::string_view text, std::size_t offset, std::size_t count)
{
    return static_cast<int>(DigitsValue(text.substr(offset, count)));
}

std::optional<CivilDate> RealDate(int year, int month, int day)
{
    if (!IsRealDate(year, month, day))
        return std::nullopt;
    return CivilDate{year, month, day};
}

}  // namespace

std::optional<CivilDate> ParseIsoDate(std::string_view text)
{
    // The length is tested first, which keeps the two separator positions within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    if (!AllDigits(text.substr(0, 4)) || !AllDigits(text.substr(5, 2)) || !AllDigits(text.substr(8, 2)))
        return std::nullopt;
    return RealDate(FieldValue(text, 0, 4), FieldValue(text, 5, 2), FieldValue(text, 8, 2));
}

std::string IsoDateText(CivilDate date)
{
    char text[16];
    // The remainders limit the width of each field so that the text fits the buffer; a year of
    // 12024 would print as 2024.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year % 10000, date.month % 100, date.day % 100);
    return text;
}

char* PutIsoDate(char* at, CivilDate date)
{
    // Two digits at a time: no division on the way but the year's.
    static constexpr char Pairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    const auto pair = [&at](int value) {
        std::memcpy(at, Pairs + 2 * value, 2);
        at += 2;
    };
    pair(date.year / 100);
    pair(date.year % 100);
    *at++ = '-';
    pair(date.month);
    *at++ = '-';
    pair(date.day);
    return at;
}

CivilDate Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct instead of a static one shared between calls. Its
    // years count from 1900 and its months from 0, hence the additions below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CivilDate> BirthDateOf(std::string_view number)
{
    if (number.size() == 18 && AllDigits(number.substr(6, 8)))
        return RealDate(FieldValue(number, 6, 4), FieldValue(number, 10, 2), FieldValue(number, 12, 2));
    // The short form has no century: 900307 at offset 6 reads as 1990-03-07.
    if (number.size() == 15 && AllDigits(number.substr(6, 6)))
        return RealDate(1900 + FieldValue(number, 6, 2), FieldValue(number, 8, 2), FieldValue(number, 10, 2));
    return std::nullopt;
}

std::optional<int> AgeOn(CivilDate birth, CivilDate on)
{
    if (on < birth)
        return std::nullopt;
    // Born 2000-02-29, the difference in 2023 is 23; it drops to 22 on 28 February and stays 23
    // from 1 March.
    int age = on.year - birth.year;
    // (month, day) order: 28 February comes before a 29 February birthday, 1 March after it.
    if (on.month < birth.month || (on.month == birth.month && on.day < birth.day))
        --age;
    return age;
}

}  // namespace velmora
