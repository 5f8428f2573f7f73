#pragma once
// Which entries of a list 随机生成 may pick, and one pick among them.
#include <functional>
#include <string>
#include <vector>

#include "velmora/idnumber/HolderAge.h"
#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

// A year entry that the chosen length can carry (15 digits: the 1900s only).
bool MayDrawYear(const std::string& yearText, int lengthIndex);
// A day entry that exists in the stored year and month. The day list can still be that of
// an earlier year or month, since a new choice above it keeps the list below.
bool MayDrawDay(const std::string& dayText, const std::string& yearText, const std::string& monthText);
// Whether the first date an entry can lead to lies on or before `latest`: a year entry
// alone, a month entry under the stored year, a day entry under the stored year and month
// (an empty month or day counts as the first). Drawing only such entries, year, month and
// day in turn, never gives a date after `latest`, and leaves each step something to draw.
bool MayDrawUpTo(const CivilDate& latest, const std::string& yearText, const std::string& monthText = {},
                 const std::string& dayText = {});

// The position of one entry drawn uniformly among those that mayDraw accepts; -1 when
// it accepts none (an empty list included).
int DrawEntry(const std::vector<std::string>& entries, const std::function<bool(const std::string&)>& mayDraw,
              RandomDraw& draw);

}  // namespace velmora
