#pragma once
// Dates of the calendar, the birth date a number encodes, and its holder's age on a day.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct CivilDate {
    int year = 0;
    int month = 0;
    int day = 0;
    friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// A real date written YYYY-MM-DD (four-digit year); nothing otherwise.
std::optional<CivilDate> ParseIsoDate(std::string_view text);
// YYYY-MM-DD.
std::string IsoDateText(CivilDate date);
// The same written at `at` without a format call, for a real date of the years 0 to 9999 (every
// birth date a number encodes); gives the end.
inline constexpr std::size_t IsoDateBytes = 10;
char* PutIsoDate(char* at, CivilDate date);
// The local calendar date of now.
CivilDate Today();

// The birth date of an 18-character number (characters 7-14) or a 15-character one (19YY from
// characters 7-12); nothing when those characters are not digits of a real date.
std::optional<CivilDate> BirthDateOf(std::string_view number);

// Whole years reached on `on` by someone born on `birth`: a birthday not yet reached that year
// does not count, so one born on 29 February reaches the year on 1 March in a common year.
// Nothing when `on` lies before the birth.
std::optional<int> AgeOn(CivilDate birth, CivilDate on);

}  // namespace velmora
