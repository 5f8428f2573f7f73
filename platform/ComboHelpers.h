#pragma once
// Reading the chosen text of a list and refilling a list, as the selection handlers do.
#include <string>
#include <vector>

#include "velmora/platform/ComboBox.h"

namespace velmora {

// Text of the selected item; empty when none is selected.
inline std::string SelectedText(const CComboBox& list)
{
    return list.GetLBText(list.GetCurSel());
}

// Texts of all the items, in display order.
inline std::vector<std::string> ListEntries(const CComboBox& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetLBText(i));
    return entries;
}

// Empties the list, then adds the entries in their order (a sorted list sorts them).
inline void RefillList(CComboBox& list, const std::vector<std::string>& entries)
{
    list.ResetContent();
    list.AddStrings(entries);
}

}  // namespace velmora
