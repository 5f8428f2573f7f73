/*
 * Appends menu items in call order; a separator keeps neither id nor text.
 */
#include "velmora/platform/Menu.h"

void CMenu::AppendMenu(unsigned flags, unsigned id, const std::string& text)
{
    if (flags & MF_SEPARATOR)
        m_items.push_back({true, 0, {}});
    else
        m_items.push_back({false, id, text});
}
