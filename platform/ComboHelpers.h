#pragma once
// Reading the chosen text of a list and refilling a list, as the selection handlers do.
#include <string>
#include <vector>

#include "platform/ComboBox.h"

// Text of the selected item; empty when none is selected.
inline std::string SelectedText(const CComboBox& list)
{
    return list.GetLBText(list.GetCurSel());
}

// Empties the list, then adds the entries in their order (a sorted list places each itself).
inline void RefillList(CComboBox& list, const std::vector<std::string>& entries)
{
    list.ResetContent();
    for (const std::string& entry : entries)
        list.AddString(entry);
}
