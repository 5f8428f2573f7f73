#pragma once
// The birth dates a generation may draw from.
#include <chrono>
#include <optional>
#include <string>

namespace velmora {

struct BirthRange {
    std::chrono::sys_days first;
    std::chrono::sys_days last;
};

// From --birth (YYYY, YYYY-MM or YYYY-MM-DD; month and day may have one digit), or the years
// the dialog offers when it is not given: 1950-2049, or 1950-1999 for 15 digits, which only
// hold years of the 1900s. False with a message for a text that is not a real date or year.
bool ParseBirthRange(const std::optional<std::string>& birth, bool fifteenDigits, BirthRange& range,
                     std::string& error);

}  // namespace velmora
