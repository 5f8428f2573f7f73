#pragma once
// A single-line edit control.
#include <functional>
#include <string>
#include <vector>

class QLineEdit;

namespace velmora {
// An entry an edit adds to its context menu: its text, what it does, and whether it can be
// chosen when the menu opens.
struct EditMenuEntry {
    std::string text;
    std::function<void()> action;
    std::function<bool()> enabled;
};
}  // namespace velmora

class CEdit {
public:
    void Attach(QLineEdit* control) { m_control = control; }
    QLineEdit* control() const { return m_control; }

    void SetWindowText(const std::string& text);
    std::string GetWindowText() const;
    // The context menu (right-click, the Menu key, Shift+F10) opens with these entries first,
    // then a separator and the edit's standard ones (copy, select all, ...). Set once.
    void SetMenuEntries(std::vector<velmora::EditMenuEntry> entries);

private:
    QLineEdit* m_control = nullptr;
};
