#include "velmora/generate/GenerateRefusal.h"

#include <cstdlib>

#include "velmora/idnumber/Calendar.h"
#include "velmora/generate/NumberAssembly.h"

namespace velmora {

bool YearFitsLength(int year, int lengthIndex)
{
    return lengthIndex != LengthIndex15 || IsFifteenDigitYear(year);
}

std::string GenerateRefusal(const CIdNumber& record, int lengthIndex)
{
    const int year = std::atoi(record.GetBirthYear().c_str());
    if (!IsRealDate(year, std::atoi(record.GetBirthMonth().c_str()), std::atoi(record.GetBirthDay().c_str())))
        return GenerateNoSuchDateMessage;
    if (!YearFitsLength(year, lengthIndex))
        return GenerateFifteenDigitYearMessage;
    return {};
}

}  // namespace velmora
