/*
 * Checks a record's date, then its year against the chosen length, and returns the message for the
 * first check that fails, or an empty text.
 */
#include "velmora/generate/GenerateRefusal.h"

#include <cstdlib>

#include "velmora/idnumber/Calendar.h"
#include "velmora/generate/NumberAssembly.h"

namespace velmora {

bool YearFitsLength(int year, int lengthIndex)
{
    return lengthIndex != LengthIndex15 || IsFifteenDigitYear(year);
}

std::string NoSuchDateMessage(const std::string& year, const std::string& month, const std::string& day)
{
    return year + "年" + month + "月" + day + "日不存在，请重新选择日!";
}

std::string GenerateRefusal(const CIdNumber& record, int lengthIndex)
{
    const int year = std::atoi(record.GetBirthYear().c_str());
    // The date goes first: 29 February 2001 for a 15-digit number fails both checks and is
    // reported as a date that does not exist.
    if (!IsRealDate(year, std::atoi(record.GetBirthMonth().c_str()), std::atoi(record.GetBirthDay().c_str())))
        return NoSuchDateMessage(record.GetBirthYear(), record.GetBirthMonth(), record.GetBirthDay());
    if (!YearFitsLength(year, lengthIndex))
        return GenerateFifteenDigitYearMessage;
    return {};
}

}  // namespace velmora
