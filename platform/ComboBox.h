#pragma once
// A drop-down list control. A sorted list keeps its items in the Chinese (China)
// collation: pinyin order for names, text order for digit strings (1, 10, 11, 2, ...).
// Whatever changes the selection, a selected text too long for the field is there whole as
// the list's tooltip and accessible description.
#include <string>
#include <vector>

class QComboBox;

class CComboBox {
public:
    void Attach(QComboBox* control) { m_control = control; }
    QComboBox* control() const { return m_control; }

    // Adds at the item's collation place (at the end for an unsorted list); returns its index.
    int AddString(const std::string& text);
    // Adds many items as AddString would one by one, sorting them once instead of placing each
    // (so that a long list costs n log n, not n squared).
    void AddStrings(const std::vector<std::string>& texts);
    void ResetContent();
    // Selected index, -1 for none.
    int GetCurSel() const;
    // Selects an item (-1 clears the selection) without calling any handler; returns the
    // index, or -1 when it is out of range.
    int SetCurSel(int index);
    int GetCount() const;
    // Text of an item; empty for -1 or an index out of range.
    std::string GetLBText(int index) const;

private:
    QComboBox* m_control = nullptr;
};

namespace velmora {
// Whether a sorts before b in the list collation (QCollator for zh_CN).
bool CollatesBefore(const std::string& a, const std::string& b);
}  // namespace velmora
