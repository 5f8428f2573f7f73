// The permanent residence card of foreigners, 2023 form: 9, the two-digit code of the province
// whose office accepted the application, the three-digit ISO 3166-1 code of the nationality, then
// the birth date, sequence (odd: male) and check character of the resident form.
#include <algorithm>

#include "velmora/region/ProvinceTable.h"
#include "velmora/validate/DocumentKinds.h"
#include "velmora/validate/ForeignCard.h"
#include "velmora/validate/NationalityTable.h"

namespace velmora {

namespace {

constexpr char NoNationalityMessage[] = "找不到相关国籍信息";

}  // namespace

// The offices that accept applications are those of the mainland's provinces: Taiwan's code
// (71) is in the province table, but no such office has it.
const char* ProvinceOfAcceptance(std::string_view code)
{
    if (code == "71")
        return nullptr;
    for (const ProvinceEntry& province : Provinces)
        if (code == province.code)
            return province.name;
    return nullptr;
}

const char* NationalityName(std::string_view code)
{
    const auto found = std::lower_bound(Nationalities.begin(), Nationalities.end(), code,
                                        [](const Nationality& entry, std::string_view key) { return entry.code < key; });
    return found != Nationalities.end() && found->code == code ? found->name : nullptr;
}

bool ClaimsForeignCard(std::string_view number) { return number.size() == 18 && number[0] == '9'; }

void ReadForeignCard(std::string_view number, KindReading& out)
{
    out = {};
    const char* province = ProvinceOfAcceptance(number.substr(1, 2));
    const char* nationality = NationalityName(number.substr(3, 3));
    if (!province)
        out.verdict = KindFailure(VerifyReason::Region, NoPlaceMessage);
    else if (!nationality)
        out.verdict = KindFailure(VerifyReason::Nationality, NoNationalityMessage);
    else {
        out.place = province;
        out.detail = nationality;
    }
}

}  // namespace velmora
