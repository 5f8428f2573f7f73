#include "velmora/platform/DropDownList.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <algorithm>

namespace velmora {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    // Styles such as Fusion open a list over its field, as tall as the screen allows, and
    // ignore the number of visible rows; this one opens the list the way a dialog's does.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
}

void DropDownList::showPopup()
{
    // The rows that fit, counted with the height the list really gives a row.
    if (count() > 0) {
        const int row = std::max(1, view()->sizeHintForRow(0));
        const QWidget* frame = view()->parentWidget();
        const int margins = frame ? frame->contentsMargins().top() + frame->contentsMargins().bottom() : 0;
        setMaxVisibleItems(std::max(1, (m_listHeight - margins) / row));
    }
    QComboBox::showPopup();
    // With nothing selected the view makes its first row current without highlighting it,
    // so that a Down would go to the second; no current row makes Down go to the first.
    if (currentIndex() < 0 && view()->selectionModel())
        view()->selectionModel()->clearCurrentIndex();
}

}  // namespace velmora
