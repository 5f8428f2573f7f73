#include "validate/RegionPresence.h"

namespace velmora {

RegionPresence::RegionPresence(const RegionRules& rules)
    : m_rules(rules), m_widened(rules.options().history || rules.options().permits)
{
    if (m_widened) {
        m_byCode.assign(2 * 1000000, Unasked);
        return;
    }
    for (std::size_t code = 0; code < 100; ++code) {
        const char province[] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
        m_byProvince[code] = Ask(std::string_view(province, 2));
    }
}

}  // namespace velmora
