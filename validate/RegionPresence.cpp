/*
 * Sizes the lazily filled answer table to the rules' modes.
 */
#include "velmora/validate/RegionPresence.h"

namespace velmora {

RegionPresence::RegionPresence(const RegionRules& rules)
    : m_rules(rules), m_widened(rules.options().widened()), m_byLength(rules.options().documents.any())
{
    // A word holds 32 two-bit answers: 31250 or 62500 words.
    if (m_widened)
        m_byCode.assign((m_byLength ? 2 : 1) * 1000000 / 32, 0);
}

}  // namespace velmora
