// Keyboard and screen-reader access: radio buttons, the length group's tab stop, the focus
// frame after a click, names of the controls, Shift+F10, Qt's own texts in Chinese, long place
// texts, and results told to screen readers.
#include "DialogHarness.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "velmora/app/AboutDlg.h"
#include "velmora/app/Resource.h"
#include "velmora/idnumber/IdNumber.h"

using namespace velmora;

namespace {

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

TEST_F(DialogTest, LengthButtonsAreRadioButtonsToAssistiveTechnology)
{
    for (const int id : {IDC_LEN15, IDC_LEN18}) {
        QAccessibleInterface* radio = Accessible(Item(id));
        ASSERT_NE(radio, nullptr);
        EXPECT_EQ(radio->role(), QAccessible::RadioButton) << id;
        EXPECT_EQ(radio->state().checked, id == IDC_LEN18) << id;
    }
    // Still one group of two: a click moves the selection.
    QTest::mouseClick(Radio(IDC_LEN15), Qt::LeftButton);
    EXPECT_TRUE(Radio(IDC_LEN15)->isChecked());
    EXPECT_FALSE(Radio(IDC_LEN18)->isChecked());
    EXPECT_TRUE(Accessible(Item(IDC_LEN15))->state().checked);
}

// A click on a length button shows the focus frame there, as Tab does: the next Enter or
// Space goes to the control the user sees framed.
TEST_F(DialogTest, AClickedLengthButtonShowsTheFocusFrame)
{
    dialog->activateWindow();
    for (const int id : {IDC_LEN15, IDC_LEN18}) {
        QTest::mouseClick(Radio(id), Qt::LeftButton);
        ASSERT_EQ(dialog->focusWidget(), Item(id));
        const QImage focused = Item(id)->grab().toImage();
        Item(IDC_GENERATE)->setFocus(Qt::OtherFocusReason);
        const QImage unfocused = Item(id)->grab().toImage();
        EXPECT_NE(focused, unfocused) << id;
    }
}

// The tab stops in focus-chain order, from the province list round to it again.
std::vector<QWidget*> TabStops(QWidget* first)
{
    std::vector<QWidget*> chain;
    QWidget* widget = first;
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->window() == first->window())
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != first);
    return chain;
}

TEST_F(DialogTest, LengthGroupIsOneTabStopOnItsCheckedButtonAndArrowsMoveWithinIt)
{
    const auto stopsOfTheGroup = [&] {
        std::vector<int> ids;
        for (QWidget* widget : TabStops(Item(IDC_PROVINCE)))
            for (const int id : {IDC_LEN15, IDC_LEN18})
                if (widget == Item(id))
                    ids.push_back(id);
        return ids;
    };
    EXPECT_EQ(stopsOfTheGroup(), std::vector<int>{IDC_LEN18});

    dialog->activateWindow();
    Item(IDC_DIVIDER)->setFocus();
    QTest::keyClick(Item(IDC_DIVIDER), Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_LEN18));

    // Each arrow key checks and focuses the other button of the two.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Left, IDC_LEN15}, {Qt::Key_Right, IDC_LEN18}, {Qt::Key_Up, IDC_LEN15}, {Qt::Key_Down, IDC_LEN18},
        {Qt::Key_Down, IDC_LEN15}};
    for (const auto& [key, id] : moves) {
        QTest::keyClick(dialog->focusWidget(), key);
        EXPECT_EQ(dialog->focusWidget(), Item(id)) << key;
        EXPECT_TRUE(Radio(id)->isChecked()) << key;
        EXPECT_EQ(stopsOfTheGroup(), std::vector<int>{id}) << key;
    }
    dialog->UpdateData(true);
    EXPECT_EQ(dialog->m_nLength, 0);

    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_OUT_NUMBER));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_LEN15));
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_DIVIDER));
    EXPECT_TRUE(boxes.boxes.empty());
}

// A control reaches assistive technology named when it has a name of its own or a label
// that names it (the way Linux screen readers name lists and fields).
bool IsNamed(QAccessibleInterface* item)
{
    if (!item->text(QAccessible::Name).trimmed().isEmpty())
        return true;
    for (const auto& [label, relation] : item->relations(QAccessible::Label))
        if (!label->text(QAccessible::Name).trimmed().isEmpty())
            return true;
    return false;
}

// The visible items of a window's accessibility tree that have no name, described for a message.
void CollectUnnamed(QAccessibleInterface* item, QStringList& unnamed)
{
    if (item->state().invisible)
        return;
    if (!IsNamed(item))
        unnamed << QStringLiteral("role %1 (%2)").arg(item->role()).arg(item->object()->metaObject()->className());
    for (int i = 0; i < item->childCount(); ++i)
        if (QAccessibleInterface* child = item->child(i))
            CollectUnnamed(child, unnamed);
}

TEST_F(DialogTest, EveryVisibleControlReachesAssistiveTechnologyWithAName)
{
    QStringList unnamed;
    CollectUnnamed(Accessible(dialog.get()), unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();

    CAboutDlg about(dialog.get());
    about.Create();
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    unnamed.clear();
    CollectUnnamed(Accessible(&about), unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    about.hide();
}

TEST_F(DialogTest, DividerIsANamedBarThatKeepsItsTabStop)
{
    QAccessibleInterface* divider = Accessible(Item(IDC_DIVIDER));
    EXPECT_EQ(divider->text(QAccessible::Name).toStdString(), "分隔条");
    EXPECT_FALSE(divider->text(QAccessible::Description).isEmpty());
    EXPECT_EQ(Button(IDC_DIVIDER)->text(), "");
    EXPECT_TRUE(Item(IDC_DIVIDER)->focusPolicy() & Qt::TabFocus);
}

// The entries of the popup menu that action opens, which must be the only window it opens.
QStringList MenuEntriesOpenedBy(const std::function<void()>& action)
{
    QStringList entries;
    const int leftOver = RunHandlingWindows(action, {[&](QWidget* popup) {
                                                auto* menu = qobject_cast<QMenu*>(popup);
                                                ASSERT_NE(menu, nullptr);
                                                for (QAction* item : menu->actions())
                                                    entries << item->text();
                                                menu->close();
                                            }});
    EXPECT_EQ(leftOver, 0);
    return entries;
}

// Shift+F10 asks for the context menu as the Menu key does; on a list or a button that is
// the dialog's menu with the About entry, as with a right-click.
TEST_F(DialogTest, ShiftF10OpensTheContextMenuWithAbout)
{
    for (const int id : {IDC_PROVINCE, IDC_GENERATE}) {
        Item(id)->setFocus();
        const QStringList entries =
            MenuEntriesOpenedBy([&] { QTest::keyClick(Item(id), Qt::Key_F10, Qt::ShiftModifier); });
        EXPECT_TRUE(entries.contains("关于 Velmora(&A)...")) << id << " " << entries.join("|").toStdString();
    }
    const QStringList entries = MenuEntriesOpenedBy([&] {
        const QPoint position(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, position, Item(IDC_YEAR)->mapToGlobal(position));
        QApplication::sendEvent(Item(IDC_YEAR), &event);
    });
    EXPECT_TRUE(entries.contains("关于 Velmora(&A)...")) << "right-click on a list";
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(boxes.boxes.empty());
}

bool HasChineseCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

TEST_F(DialogTest, StandardContextMenuOfAnEditIsInChinese)
{
    const QString file = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_zh_CN.qm";
    if (!QFile::exists(file))
        GTEST_SKIP() << file.toStdString() << " is missing: install qt6-translations-l10n";
    TypeInput("110105491231002");
    QLineEdit* input = Edit(IDC_INPUT);
    const QPoint position(5, 5);
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, input->mapToGlobal(position));
    QApplication::sendEvent(input, &event);
    // The edit's menu pops up without a loop of its own.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QStringList entries;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            entries << action->text();
    menu->close();
    ASSERT_FALSE(entries.isEmpty());
    for (const QString& entry : entries)
        EXPECT_TRUE(HasChineseCharacter(entry)) << entry.toStdString();
}

// A place text too wide for the 籍贯 field is there whole as its tooltip and description;
// the field keeps its size.
TEST_F(DialogTest, LongPlaceIsWholeInTheTooltipAndTheDescription)
{
    regions.writeProvince("甘肃", {"6229 临夏回族自治州", "622927 积石山保安族东乡族撒拉族自治县"});
    const std::string body = "62292719900307123";
    const QRect geometry = Item(IDC_OUT_PLACE)->geometry();
    const struct {
        std::string number, place;
        bool cut;
    } cases[] = {{body + velmora::CheckCharOf(body), "甘肃 临夏回族自治州 积石山保安族东乡族撒拉族自治县", true},
                 {"11010519491231002X", "北京 市辖区 朝阳区", false}};
    for (const auto& c : cases) {
        TypeInput(c.number);
        Click(IDC_VERIFY);
        ASSERT_EQ(Fields()[1], c.place);
        const QString expected = c.cut ? QString::fromStdString(c.place) : QString();
        EXPECT_EQ(Item(IDC_OUT_PLACE)->toolTip(), expected) << c.place;
        EXPECT_EQ(Accessible(Item(IDC_OUT_PLACE))->text(QAccessible::Description), expected) << c.place;
        EXPECT_EQ(Item(IDC_OUT_PLACE)->geometry(), geometry);
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

// A result written into the fields is told to screen readers as the description of the
// 身份信息 group, and the focus stays where the user left it.
TEST_F(DialogTest, AWrittenResultIsToldToScreenReadersWithoutMovingTheFocus)
{
    QWidget* group = dialog->GroupBoxAround(IDC_OUT_NUMBER);
    ASSERT_NE(group, nullptr);
    for (const int field : {IDC_OUT_PLACE, IDC_OUT_SEX, IDC_OUT_BIRTHDAY})
        EXPECT_EQ(dialog->GroupBoxAround(field), group);
    QAccessibleInterface* told = Accessible(group);
    EXPECT_EQ(told->text(QAccessible::Name), "身份信息");
    EXPECT_EQ(told->text(QAccessible::Description), "");

    dialog->activateWindow();
    TypeInput("11010519491231002X");
    Item(IDC_VERIFY)->setFocus();
    QTest::keyClick(Item(IDC_VERIFY), Qt::Key_Return);
    EXPECT_EQ(told->text(QAccessible::Description), "11010519491231002X，北京 市辖区 朝阳区，女，1949年12月31日");
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_VERIFY));

    // A failed validation writes nothing, and tells nothing new.
    TypeInput("1234");
    Item(IDC_INPUT)->setFocus();
    QTest::keyClick(Item(IDC_INPUT), Qt::Key_Return);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(told->text(QAccessible::Description), "11010519491231002X，北京 市辖区 朝阳区，女，1949年12月31日");
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_INPUT));
}

}  // namespace
