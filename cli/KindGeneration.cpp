#include "KindGeneration.h"

#include <string_view>

#include "Diagnostics.h"
#include "velmora/validate/CardChecks.h"
#include "velmora/validate/ForeignCard.h"
#include "velmora/validate/NationalityTable.h"

namespace velmora {

namespace {

bool IsKind(const DocumentKind& kind, std::string_view name) { return name == kind.name; }

// How the options name the kind.
std::string KindOption(const DocumentKind& kind)
{
    return kind.form == KindForm::Resident ? "--" + std::string(kind.name) : "--cards " + std::string(kind.name);
}

}  // namespace

bool CheckKindOptions(const DocumentKind* kind, const ParsedArguments& arguments, std::string& error)
{
    const auto refuse = [&](const std::string& message) {
        error = message;
        return false;
    };
    if (!kind)
        return !arguments.Has("nationality") || refuse("--nationality goes with --foreign");
    const std::string option = KindOption(*kind);
    const auto without = [&](std::initializer_list<const char*> names, const char* why) {
        for (const char* name : names)
            if (arguments.Has(name))
                return refuse("--" + std::string(name) + " does not go with " + option + ": " + why);
        return true;
    };
    if (IsKind(*kind, "mo"))
        return refuse("--cards mo: Macao numbers are not generated: no check rule is published, so no "
                      "number made could be told to be valid");
    if (kind->form == KindForm::Own) {
        if (!without({"region", "province", "city", "county", "nationality"}, "the card encodes no place"))
            return false;
        if (!without({"birth", "age", "on"}, "the card encodes no birth date") ||
            !without({"length"}, "the card has one length"))
            return false;
        return kind->hasSex || without({"sex"}, "the card encodes no sex");
    }
    if (arguments.Value("length").value_or("18") != "18")
        return refuse(option + " numbers have 18 characters");
    if (IsKind(*kind, "foreign"))
        return without({"region", "city", "county"}, "give the province of acceptance with --province");
    return without({"province", "city", "county", "nationality"}, "give the region with --region");
}

bool KindHeads(const DocumentKind& kind, const ParsedArguments& arguments, std::vector<std::string>& heads,
               std::string& error)
{
    heads.clear();
    if (!IsKind(kind, "foreign")) {
        const std::optional<std::string> region = arguments.Value("region");
        std::string codes;
        for (const DocumentRegion& entry : kind.regions) {
            if (!region || *region == entry.code)
                heads.emplace_back(entry.code);
            codes.append(codes.empty() ? "" : ", ").append(entry.code);
        }
        if (heads.empty())
            error = "--region " + Quoted(*region) + " is no region of " + KindOption(kind) + " (" + codes + ")";
        return !heads.empty();
    }
    const std::optional<std::string> province = arguments.Value("province");
    const std::optional<std::string> nationality = arguments.Value("nationality");
    if (nationality && !NationalityName(*nationality)) {
        error = "--nationality " + Quoted(*nationality) + " is no ISO 3166-1 numeric code of a country (840, 392, ...)";
        return false;
    }
    for (int code = 10; code < 100; ++code) {
        const std::string digits = std::to_string(code);
        const char* name = ProvinceOfAcceptance(digits);
        if (!name || (province && *province != name))
            continue;
        for (const Nationality& entry : Nationalities)
            if (!nationality || *nationality == entry.code)
                heads.push_back("9" + digits + std::string(entry.code));
    }
    if (heads.empty())
        error = "--province " + Quoted(*province) + " is no province whose office accepts foreigners' cards (北京, 上海, ...)";
    return !heads.empty();
}

CardSpace::CardSpace(const DocumentKind& kind, SexChoice sex)
    : m_hongKong(IsKind(kind, "hk")), m_sex(sex),
      m_size(m_hongKong ? 26 * 1'000'000ull : 26 * (sex == SexChoice::Any ? 2u : 1u) * 10'000'000ull)
{
}

std::string CardSpace::At(uint64_t index) const
{
    const auto digitsOf = [](uint64_t value, std::size_t count) {
        std::string digits(count, '0');
        for (std::size_t i = count; i-- > 0; value /= 10)
            digits[i] = static_cast<char>('0' + value % 10);
        return digits;
    };
    if (m_hongKong) {
        const std::string letter(1, static_cast<char>('A' + index / 1'000'000));
        const std::string digits = digitsOf(index % 1'000'000, 6);
        return letter + digits + "(" + HongKongCheckChar(letter, digits) + ")";
    }
    const uint64_t sexes = m_sex == SexChoice::Any ? 2 : 1;
    const uint64_t perLetter = sexes * 10'000'000;
    const uint64_t rest = index % perLetter;
    const char sexDigit = m_sex == SexChoice::Female || (m_sex == SexChoice::Any && rest / 10'000'000 == 1) ? '2' : '1';
    std::string number(1, static_cast<char>('A' + index / perLetter));
    number.push_back(sexDigit);
    number.append(digitsOf(rest % 10'000'000, 7));
    number.push_back(TaiwanCheckDigit(number));
    return number;
}

}  // namespace velmora
