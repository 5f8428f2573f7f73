#include "velmora/platform/Edit.h"

#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The width the edit has for its text: its contents less the style's frame, the text
// margins and the two pixels QLineEdit keeps free at each side.
int TextRoom(const QLineEdit& edit)
{
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.contentsRect();
    option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    const QRect contents = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    constexpr int horizontalMargin = 2;
    return contents.marginsRemoved(edit.textMargins()).width() - 2 * horizontalMargin;
}

}  // namespace

void CEdit::SetWindowText(const std::string& text)
{
    const QString shown = QString::fromStdString(text);
    m_control->setText(shown);
    // Show the start of a long text, as a fresh edit does.
    m_control->setCursorPosition(0);
    // A text cut at the edge is there whole in the tooltip and for assistive technology.
    // QLineEdit scrolls a text when its width and the cursor's pixel exceed the room.
    const bool cut = m_control->fontMetrics().horizontalAdvance(shown) + 1 > TextRoom(*m_control);
    m_control->setToolTip(cut ? shown : QString());
    m_control->setAccessibleDescription(cut ? shown : QString());
}

std::string CEdit::GetWindowText() const { return m_control->text().toStdString(); }

void CEdit::SetMenuEntries(std::vector<velmora::EditMenuEntry> entries)
{
    QLineEdit* edit = m_control;
    edit->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(edit, &QLineEdit::customContextMenuRequested, edit, [edit, entries](const QPoint& position) {
        QMenu* menu = edit->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* first = menu->actions().value(0);
        for (const velmora::EditMenuEntry& entry : entries) {
            auto* action = new QAction(QString::fromStdString(entry.text), menu);
            action->setEnabled(!entry.enabled || entry.enabled());
            QObject::connect(action, &QAction::triggered, edit, entry.action);
            menu->insertAction(first, action);
        }
        menu->insertSeparator(first);
        // Shown without a loop of its own, as the edit's standard menu is.
        menu->popup(edit->mapToGlobal(position));
    });
}
