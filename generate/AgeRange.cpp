#include "velmora/generate/AgeRange.h"

#include <algorithm>
#include <chrono>

#include "velmora/idnumber/Calendar.h"
#include "velmora/idnumber/Digits.h"

namespace velmora {

namespace {

// The latest birth that has reached `age` on `on`: the same month and day `age` years
// earlier, or the month's last day when that year's month is shorter (29 February).
CivilDate LatestBirthFor(int age, CivilDate on)
{
    const int year = on.year - age;
    return {year, on.month, std::min(on.day, DaysInMonth(year, on.month))};
}

CivilDate NextDay(CivilDate date)
{
    using namespace std::chrono;
    const year_month_day next{sys_days(year(date.year) / month(static_cast<unsigned>(date.month)) /
                                       day(static_cast<unsigned>(date.day))) +
                              days(1)};
    return {static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
            static_cast<int>(static_cast<unsigned>(next.day()))};
}

std::optional<int> AgeValue(std::string_view text, int maxAge)
{
    // Three digits at most: no overflow, and ages beyond maxAge are refused anyway.
    if (text.empty() || text.size() > 3 || !AllDigits(text))
        return std::nullopt;
    const int value = static_cast<int>(DigitsValue(text));
    if (value > maxAge)
        return std::nullopt;
    return value;
}

}  // namespace

BirthSpan BirthDatesForAges(AgeRange ages, CivilDate on)
{
    // Older than `oldest` from the day after the latest birth of age oldest + 1.
    return {NextDay(LatestBirthFor(ages.oldest + 1, on)), LatestBirthFor(ages.youngest, on)};
}

std::optional<AgeRange> ParseAgeRange(std::string_view text, int maxAge)
{
    const std::size_t dash = text.find('-');
    const std::optional<int> youngest = AgeValue(text.substr(0, dash), maxAge);
    const std::optional<int> oldest =
        dash == std::string_view::npos ? youngest : AgeValue(text.substr(dash + 1), maxAge);
    if (!youngest || !oldest || *youngest > *oldest)
        return std::nullopt;
    return AgeRange{*youngest, *oldest};
}

}  // namespace velmora
