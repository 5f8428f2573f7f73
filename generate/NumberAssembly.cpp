#include "generate/NumberAssembly.h"

bool HasAllParts(const CIdNumber& record)
{
    return !record.GetRegionCode().empty() && !record.GetBirthYear().empty() &&
           !record.GetBirthMonth().empty() && !record.GetBirthDay().empty();
}

std::string AssembleNumber(const CIdNumber& record, int lengthIndex)
{
    const std::string sequence = IntToDecimalString(record.GetSequence());
    if (lengthIndex == LengthIndex18) {
        const std::string body = record.GetRegionCode() + record.GetBirthYear() + record.GetBirthMonth() +
                                 record.GetBirthDay() + sequence;
        return body + record.ComputeCheckChar(body);
    }
    if (lengthIndex == LengthIndex15) {
        const std::string year = record.GetBirthYear();
        return record.GetRegionCode() + (year.size() > 2 ? year.substr(2) : std::string()) +
               record.GetBirthMonth() + record.GetBirthDay() + sequence;
    }
    return {};
}
