#include "velmora/platform/DropDownList.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWheelEvent>
#include <algorithm>

namespace velmora {

DropDownList::DropDownList(QWidget* parent) : QComboBox(parent)
{
    // Styles such as Fusion open a list over its field, as tall as the screen allows, and
    // ignore the number of visible rows; this one opens the list the way a dialog's does.
    setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    // A user's choice, the wheel or a key; changes made in code call the function themselves,
    // since they run with the signals blocked.
    connect(this, &QComboBox::currentIndexChanged, this, [this] { ShowCutSelectionWhole(*this); });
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
    WidenPopup();
    // With nothing selected the view makes its first row current without highlighting it,
    // so that a Down would go to the second; no current row makes Down go to the first.
    if (currentIndex() < 0 && view()->selectionModel())
        view()->selectionModel()->clearCurrentIndex();
}

void DropDownList::WidenPopup()
{
    QWidget* popup = view()->window();
    if (count() == 0 || popup == window())
        return;
    // The longest row, with what the popup puts around its rows: its margins, the view's
    // frame and the scroll bar.
    const int wanted = view()->sizeHintForColumn(0) + popup->width() - view()->viewport()->width();
    if (wanted <= popup->width())
        return;
    const QRect screenArea = (popup->screen() ? popup->screen() : screen())->availableGeometry();
    QRect area = popup->geometry();
    area.setWidth(std::min(wanted, screenArea.width()));
    // Moved left as far as needed to stay on the screen.
    if (area.right() > screenArea.right())
        area.moveRight(screenArea.right());
    if (area.left() < screenArea.left())
        area.moveLeft(screenArea.left());
    popup->setGeometry(area);
}

void DropDownList::wheelEvent(QWheelEvent* event)
{
    // A wheel turned over a list on the way elsewhere changes nothing; with the focus on
    // the list, Qt's change is a choice (activated), which reaches the list's handler.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ShowCutSelectionWhole(QComboBox& list)
{
    const QString text = list.currentText();
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    option.frame = list.hasFrame();
    const QRect field = list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
    // The style draws the text one pixel in from each side of the field and clips it there.
    const bool cut = !text.isEmpty() && list.fontMetrics().horizontalAdvance(text) > field.width() - 2;
    const QString whole = cut ? text : QString();
    // Set only when it changes: each setting tells assistive technology of a new description.
    if (list.toolTip() != whole)
        list.setToolTip(whole);
    if (list.accessibleDescription() != whole)
        list.setAccessibleDescription(whole);
}

}  // namespace velmora
