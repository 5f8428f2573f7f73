#pragma once
// The items of a list in display order.
#include <string>
#include <vector>

#include "velmora/platform/ComboHelpers.h"

inline std::vector<std::string> ListItems(const CComboBox& list) { return velmora::ListEntries(list); }
