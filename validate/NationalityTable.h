#pragma once
// The nationalities of ISO 3166-1 by their numeric code, named in Chinese (written by
// tools/make_nationality_table.py from Debian's iso-codes).
#include <array>
#include <string_view>

namespace velmora {

struct Nationality {
    std::string_view code;   // three digits
    const char* name;
};

// In ascending code order.
extern const std::array<Nationality, 249> Nationalities;

// The name of a three-digit code; nullptr for a code no country has.
const char* NationalityName(std::string_view code);

}  // namespace velmora
