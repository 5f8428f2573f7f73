/*
 * Decides which list entries a random pick may take and draws one of them. The MayDraw functions
 * read the entries' texts with atoi and serve as tests to hand to DrawEntry, which returns a
 * position in the full list and not the text.
 */
#include "velmora/generate/RandomPick.h"

#include <cstdlib>

#include "velmora/idnumber/Calendar.h"
#include "velmora/generate/GenerateRefusal.h"

namespace velmora {

bool MayDrawYear(const std::string& yearText, int lengthIndex)
{
    return YearFitsLength(std::atoi(yearText.c_str()), lengthIndex);
}

bool MayDrawDay(const std::string& dayText, const std::string& yearText, const std::string& monthText)
{
    return IsRealDate(std::atoi(yearText.c_str()), std::atoi(monthText.c_str()), std::atoi(dayText.c_str()));
}

bool MayDrawUpTo(const CivilDate& latest, const std::string& yearText, const std::string& monthText,
                 const std::string& dayText)
{
    const int month = std::atoi(monthText.c_str());
    const int day = std::atoi(dayText.c_str());
    // With a latest date of 2024-05-10, the year 2024 alone gives 2024-01-01 and passes, while
    // month 6 under it gives 2024-06-01 and fails.
    const CivilDate first{std::atoi(yearText.c_str()), month > 0 ? month : 1, day > 0 ? day : 1};
    return first <= latest;
}

int DrawEntry(const std::vector<std::string>& entries, const std::function<bool(const std::string&)>& mayDraw,
              RandomDraw& draw)
{
    // Collecting the accepted positions first gives each the same chance with a single draw.
    std::vector<int> positions;
    positions.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (mayDraw(entries[i]))
            positions.push_back(static_cast<int>(i));
    // Below needs a count of at least 1, so the empty case must leave before the draw.
    if (positions.empty())
        return -1;
    return positions[draw.Below(positions.size())];
}

}  // namespace velmora
