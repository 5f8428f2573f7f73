#pragma once
// The widget of a drop-down list control.
#include <QComboBox>

namespace velmora {

// Opens below its field (above it when the screen has no room below) with as many rows as
// fit the height the dialog template gives its opened list, whatever the style would do.
// A list with nothing selected opens with no row highlighted, and the first Down reaches
// its first entry.
class DropDownList : public QComboBox {
public:
    explicit DropDownList(QWidget* parent);

    // Pixels of the opened list, below the closed field.
    void SetListHeight(int pixels) { m_listHeight = pixels; }
    int ListHeight() const { return m_listHeight; }
    void showPopup() override;

private:
    int m_listHeight = 0;
};

}  // namespace velmora
