#pragma once
// The dialog's own command menu: what a Windows program appends to its system menu.
// Linux window managers do not let a program extend the window menu, so the dialog
// offers these items as its context menu.
#include <string>
#include <vector>

enum MenuFlags : unsigned {
    MF_STRING = 0x0000,
    MF_SEPARATOR = 0x0800,
};

class CMenu {
public:
    struct Item {
        bool separator = false;
        unsigned id = 0;
        std::string text;
    };

    void AppendMenu(unsigned flags, unsigned id = 0, const std::string& text = {});
    const std::vector<Item>& items() const { return m_items; }

private:
    std::vector<Item> m_items;
};
