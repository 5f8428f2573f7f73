/*
 * Fixes at construction which answer table the lookups use.
 */
#include "velmora/validate/RegionPresence.h"

namespace velmora {

RegionPresence::RegionPresence(const RegionRules& rules)
    : m_rules(rules), m_widened(rules.options().history || rules.options().permits)
{
    // The largest key, 999999 * 2 + 1, falls in word 62499.
    if (m_widened)
        m_byCode.assign(2 * 1000000 / 32, 0);
}

}  // namespace velmora
