#pragma once
// The widget of a drop-down list control.
#include <QComboBox>

class QWheelEvent;

namespace velmora {

// Opens below its field (above it when the screen has no room below) with as many rows as
// fit the height the dialog template gives its opened list, whatever the style would do, and
// as wide as its longest entry, within the screen. A list with nothing selected opens with no
// row highlighted, and the first Down reaches its first entry.
// The mouse wheel changes the list only while it has the focus, and then as a choice of the
// user's (activated), so that what a closed list shows is always what was chosen.
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    // Pixels of the opened list, below the closed field.
    void SetListHeight(int pixels) { m_listHeight = pixels; }
    int ListHeight() const { return m_listHeight; }
    void showPopup() override;

protected:
    void wheelEvent(QWheelEvent* event) override;

private:
    // Widens the shown list to its longest entry, as far as the screen allows.
    void WidenPopup();

    int m_listHeight = 0;
};

// A selected text that the closed field cuts off is there whole as the list's tooltip and
// accessible description; otherwise both are empty. Called on every change of the selection.
void ShowCutSelectionWhole(QComboBox& list);

}  // namespace velmora
