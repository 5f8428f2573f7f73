#pragma once
// The birth dates a generation may draw from, as idcard generate's --birth, --age and --on give them.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// How a message shows a text that the user gave: the host's own quoting (idcard's escapes
// control bytes, so that a message stays one line).
using QuoteText = std::string (*)(std::string_view text);

struct BirthRange {
    std::chrono::sys_days first;
    std::chrono::sys_days last;
};

// The years --birth accepts: from 1800, when the oldest people alive today were not yet
// born, to a hundred years after the current one, for test data about the future.
inline constexpr int FirstBirthYear = 1800;
int LastBirthYear();

// From --birth (YYYY, YYYY-MM or YYYY-MM-DD; month and day may have one digit), or the years
// the dialog offers when it is not given: 1950-2049, or 1950-1999 for 15 digits, which only
// hold years of the 1900s. False with a message for a text that is not a real date or year,
// or whose year is outside FirstBirthYear to LastBirthYear().
bool ParseBirthRange(const std::optional<std::string>& birth, bool fifteenDigits, BirthRange& range,
                     QuoteText quote, std::string& error);

// The oldest age --age accepts.
inline constexpr int MaxAge = 200;

// Narrows range to the births whose holder's age on `on` (YYYY-MM-DD, default today) lies in
// ages (MIN-MAX or N, see ParseAgeRange), by the rule of AgeOn. Without --birth the range
// becomes that of the ages alone, within the years --birth accepts (the 1900s for 15 digits).
// Nothing to do without ages; false with a message for --on without --age, for a text that
// is not an age range or a date, and for ages that leave no birth date.
bool NarrowToAges(const std::optional<std::string>& ages, const std::optional<std::string>& on,
                  const std::optional<std::string>& birth, bool fifteenDigits, BirthRange& range, QuoteText quote,
                  std::string& error);

}  // namespace velmora
