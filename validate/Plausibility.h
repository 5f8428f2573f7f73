#pragma once
// Whether a valid number could be a real holder's. Numbers were first given in 1984-85 to
// people of every age, under the codes in force then, so a code created after a birth proves
// nothing; what no real number shows is a code that had left the list before its holder was
// born, or a birth after the day of the check.
#include <string>
#include <string_view>

#include "velmora/idnumber/HolderAge.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora {

// The last year of birth a former code can carry: the year after the last edition that
// listed it, since the change that ended it lies between that edition and the next.
int LastBirthYearOf(const RegionSpan& lastSpan);

// The verdict on a number judged valid under rules (trimmed, 15 or 18 characters), on the day
// today: valid, or a failure with reason Date (born after today) or Region (born after the
// last birth year of its former code). The message names the dates or years; it is written
// into message, which the verdict points into until message changes.
Verdict CheckPlausible(std::string_view validNumber, const RegionRules& rules, CivilDate today,
                       std::string& message);

}  // namespace velmora
