#pragma once
// What generate makes of the document kinds: for a kind of the resident form the first six
// characters its numbers may begin with (the counties of a resident-card run), for an own-form
// card the space of its numbers, each with its check character.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "velmora/generate/NumberSpace.h"
#include "velmora/validate/DocumentKinds.h"

namespace velmora {

// Refuses, with the reason, the options that a kind's numbers have no part for (a Hong Kong
// card has no birth date, a permit no province to choose...) and a kind that cannot be made.
bool CheckKindOptions(const DocumentKind* kind, const ParsedArguments& arguments, std::string& error);

// The heads of a resident-form kind's numbers that the options allow, in increasing order:
// a permit's region (--region), or 9, the province of acceptance (--province) and the
// nationality (--nationality) of a foreigner's card. False with the reason when an option names
// none.
bool KindHeads(const DocumentKind& kind, const ParsedArguments& arguments, std::vector<std::string>& heads,
               std::string& error);

// The numbers of an own-form card that generation makes, numbered from 0: Hong Kong cards of
// one letter (A000000(?) to Z999999(?), the check in brackets as printed), Taiwan national
// identity numbers of the sex asked for. Two-letter Hong Kong prefixes and resident certificate
// numbers are left out: no list of the prefixes in use is published, and a list of test data
// needs the common form.
class CardSpace {
public:
    CardSpace(const DocumentKind& kind, SexChoice sex);
    uint64_t size() const { return m_size; }
    std::string At(uint64_t index) const;

private:
    bool m_hongKong;
    SexChoice m_sex;
    uint64_t m_size;
};

}  // namespace velmora
