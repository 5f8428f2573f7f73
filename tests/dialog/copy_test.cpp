// The result fields' context menu: the number, or the whole result as one line, copied in one
// step, before the edit's own entries.
#include "DialogHarness.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

using namespace velmora;

namespace {

constexpr int ResultFieldIds[] = {IDC_OUT_NUMBER, IDC_OUT_PLACE, IDC_OUT_SEX, IDC_OUT_BIRTHDAY};

class CopyTest : public DialogTest {
protected:
    // Right-clicks a field; returns the menu that pops up (without a loop of its own).
    QMenu* OpenMenu(int id)
    {
        const QPoint position(2, 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, Item(id)->mapToGlobal(position));
        QApplication::sendEvent(Item(id), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    static QAction* Entry(QMenu* menu, const QString& text)
    {
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
};

TEST_F(CopyTest, EachResultFieldCopiesTheNumberOrTheWholeResult)
{
    TypeInput("11010519491231002X");
    Click(IDC_VERIFY);
    const struct {
        const char* entry;
        const char* copied;
    } cases[] = {{"复制号码", "11010519491231002X"},
                 {"复制全部结果", "11010519491231002X\t北京 市辖区 朝阳区\t女\t1949年12月31日"}};
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const int id : ResultFieldIds) {
        for (const auto& c : cases) {
            clipboard->setText(QStringLiteral("before"));
            QMenu* menu = OpenMenu(id);
            ASSERT_NE(menu, nullptr) << id;
            const QList<QAction*> actions = menu->actions();
            ASSERT_GT(actions.size(), 3) << id;   // the edit's own entries follow
            EXPECT_EQ(actions[0]->text(), "复制号码");
            EXPECT_EQ(actions[1]->text(), "复制全部结果");
            EXPECT_TRUE(actions[2]->isSeparator());
            QAction* entry = Entry(menu, QString::fromUtf8(c.entry));
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->isEnabled());
            entry->trigger();
            menu->close();
            EXPECT_EQ(clipboard->text().toStdString(), c.copied) << id << " " << c.entry;
        }
    }
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(dialog->isVisible());
}

// The keyboard reaches the same menu; with no result yet there is nothing to copy.
TEST_F(CopyTest, TheMenuKeyOpensItAndWithoutAResultItsEntriesAreOff)
{
    dialog->activateWindow();
    Item(IDC_OUT_PLACE)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Item(IDC_OUT_PLACE), Qt::Key_F10, Qt::ShiftModifier);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    for (const char* text : {"复制号码", "复制全部结果"}) {
        QAction* entry = Entry(menu, QString::fromUtf8(text));
        ASSERT_NE(entry, nullptr) << text;
        EXPECT_FALSE(entry->isEnabled()) << text;
    }
    menu->close();
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_OUT_PLACE));
}

}  // namespace
