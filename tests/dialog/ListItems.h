#pragma once
// The items of a list in display order.
#include <string>
#include <vector>

#include "platform/ComboBox.h"

inline std::vector<std::string> ListItems(const CComboBox& list)
{
    std::vector<std::string> items;
    for (int i = 0; i < list.GetCount(); ++i)
        items.push_back(list.GetLBText(i));
    return items;
}
