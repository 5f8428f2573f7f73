// The platform layer on a small dialog of its own: list order, list routing, radio
// exchange, message boxes and dialog units.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "velmora/platform/ComboBox.h"
#include "velmora/platform/Dialog.h"
#include "velmora/platform/TextWindow.h"
#include "ListItems.h"

using namespace velmora;

namespace {

// The other radios use the literal ids 21, 22 and 23 in the template, and the radio test refers to
// them by the same numbers, so renumbering one means changing both.
constexpr int IdSorted = 10, IdPlain = 11, IdFirstRadio = 20, IdButton = 30;

// The order of the rows matters. The radio group starts at the Group flag on control 20 and ends
// before the next control that has it, here the label, so 20, 21 and 22 get the indexes 0, 1 and
// 2, while 23 falls outside.
constexpr ControlTemplate ProbeControls[] = {
    {IdSorted, ControlKind::ComboBox, "", 5, 5, 60, 100, Sorted | TabStop},
    {IdPlain, ControlKind::ComboBox, "", 70, 5, 60, 100, TabStop},
    {IdFirstRadio, ControlKind::RadioButton, "a", 5, 30, 30, 10, Group},
    {21, ControlKind::RadioButton, "b", 40, 30, 30, 10, StyleNone},
    {22, ControlKind::RadioButton, "c", 75, 30, 30, 10, StyleNone},
    {NoControlId, ControlKind::Label, "x", 5, 45, 20, 8, Group},
    {23, ControlKind::RadioButton, "d", 40, 45, 30, 10, StyleNone},  // another group
    {IdButton, ControlKind::PushButton, "go", 5, 60, 40, 14, TabStop},
};

constexpr DialogTemplate ProbeTemplate = {1, "probe", 0, 0, 140, 80, "宋体", 9, ProbeControls};

class ProbeDialog : public CDialog {
public:
    ProbeDialog() : CDialog(ProbeTemplate) {}
    CComboBox sorted, plain;
    // An index within the group, not a control id. It starts at 1 so that the first exchange
    // checks control 21, which the radio test relies on.
    int radio = 1;
    // Counts rather than flags, so that a test can tell a handler called twice from one called
    // once, and notice a call that should not have come.
    int sortedChoices = 0, plainChoices = 0, clicks = 0;

protected:
    // Serves both directions: UpdateData(true) brings the checked button into radio,
    // UpdateData(false) shows radio on the buttons.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IdSorted, sorted);
        DDX_Control(pDX, IdPlain, plain);
        DDX_Radio(pDX, IdFirstRadio, radio);
    }
    bool OnCommand(int id, Notification code) override
    {
        static constexpr MessageMapEntry<ProbeDialog> map[] = {
            {Notification::SelEndOk, IdSorted, &ProbeDialog::OnSorted},
            {Notification::SelEndOk, IdPlain, &ProbeDialog::OnPlain},
            {Notification::Clicked, IdButton, &ProbeDialog::OnButton},
        };
        // The base class is asked only when the map's dispatch returns false, so a command handled
        // here is not handled a second time there.
        return DispatchMessageMap<ProbeDialog>(this, map, id, code) || CDialog::OnCommand(id, code);
    }
    void OnSorted() { ++sortedChoices; }
    void OnPlain() { ++plainChoices; }
    void OnButton() { ++clicks; }
};

class PlatformTest : public ::testing::Test {
protected:
    // The tests send real key and mouse events, so the window has to be exposed first. A failed
    // ASSERT here keeps the test body from running at all.
    void SetUp() override
    {
        dialog.Create();
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    }
    // GoogleTest builds a new fixture for each test, so lists, counters and radio state do not
    // carry over from one test to the next.
    ProbeDialog dialog;
};

// listed is what the sorted list must show; the unsorted list is compared with added itself.
struct OrderCase {
    const char* name;
    std::vector<std::string> added;
    std::vector<std::string> listed;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its
// contents.
void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class ListOrderTest : public PlatformTest, public ::testing::WithParamInterface<OrderCase> {};

// Adding one text at a time makes each insertion find its place among those already there: "2",
// "12", "1" must give "1", "12", "2" before the next one arrives.
TEST_P(ListOrderTest, SortedListKeepsCollationOrder)
{
    const OrderCase& c = GetParam();
    for (const std::string& text : c.added)
        dialog.sorted.AddString(text);
    EXPECT_EQ(ListItems(dialog.sorted), c.listed);
    for (const std::string& text : c.added)
        dialog.plain.AddString(text);
    EXPECT_EQ(ListItems(dialog.plain), c.added);  // an unsorted list keeps the adding order
}

TEST_P(ListOrderTest, AddingAllAtOnceGivesTheSameOrderAndSelectsNothing)
{
    const OrderCase& c = GetParam();
    dialog.sorted.AddStrings(c.added);
    EXPECT_EQ(ListItems(dialog.sorted), c.listed);
    // A QComboBox selects its first item by itself when an empty one is filled, so staying at -1
    // has to be ensured by the wrapper.
    EXPECT_EQ(dialog.sorted.GetCurSel(), -1);
    dialog.plain.AddStrings(c.added);
    EXPECT_EQ(ListItems(dialog.plain), c.added);
    EXPECT_EQ(dialog.plain.GetCurSel(), -1);
    EXPECT_EQ(dialog.sortedChoices + dialog.plainChoices, 0);
}

// Digit strings compare as text, so "10" comes before "2", and only padding with zeros gives the
// days their numeric order. Equal texts are both kept. The lambda's names become part of the test
// names, so they must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ListOrderTest, ::testing::Values(
    OrderCase{"DigitStringsAsText", {"2", "12", "1", "10", "31", "3", "11"}, {"1", "10", "11", "12", "2", "3", "31"}},
    OrderCase{"ZeroPaddedDays", {"09", "10", "01"}, {"01", "09", "10"}},
    OrderCase{"NamesByPinyin", {"浙江", "北京", "安徽", "天津", "湖南", "河北"}, {"安徽", "北京", "河北", "湖南", "天津", "浙江"}},
    OrderCase{"Cities", {"石家庄市", "唐山市", "邯郸市", "保定市"}, {"保定市", "邯郸市", "石家庄市", "唐山市"}},
    OrderCase{"EqualTextsBoth", {"b", "a", "b"}, {"a", "b", "b"}}),
    [](const ::testing::TestParamInfo<OrderCase>& test) { return test.param.name; });

TEST_F(PlatformTest, AddStringReturnsThePlaceAndKeepsTheSelectionOnItsItem)
{
    EXPECT_EQ(dialog.sorted.AddString("b"), 0);
    EXPECT_EQ(dialog.sorted.GetCurSel(), -1);  // adding selects nothing
    EXPECT_EQ(dialog.sorted.AddString("d"), 1);
    EXPECT_EQ(dialog.sorted.SetCurSel(1), 1);
    // "a" goes in at 0 and pushes the selected "d" from index 1 to 2; the selection must move
    // along with it instead of staying at 1 and landing on "b".
    EXPECT_EQ(dialog.sorted.AddString("a"), 0);
    EXPECT_EQ(dialog.sorted.GetLBText(dialog.sorted.GetCurSel()), "d");
    // With three items, -1 and 3 are the nearest indexes outside the list on either side; both
    // give an empty text.
    EXPECT_EQ(dialog.sorted.GetLBText(-1), "");
    EXPECT_EQ(dialog.sorted.GetLBText(3), "");
    // An index past the end is not merely refused: it also clears the selection that was on "d".
    EXPECT_EQ(dialog.sorted.SetCurSel(7), -1);
    EXPECT_EQ(dialog.sorted.GetCurSel(), -1);
    dialog.sorted.ResetContent();
    EXPECT_EQ(dialog.sorted.GetCount(), 0);
    EXPECT_EQ(dialog.sortedChoices, 0);  // nothing done in code calls a handler
}

TEST_F(PlatformTest, AUsersChoiceCallsTheHandlerAlsoForTheSelectedItem)
{
    for (const char* text : {"1", "2", "3"})
        dialog.sorted.AddString(text);
    QComboBox* combo = dialog.sorted.control();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);  // keys on the closed list choose too
    EXPECT_EQ(dialog.sorted.GetCurSel(), 0);
    EXPECT_EQ(dialog.sortedChoices, 1);

    // Choosing the selected item again in the open list.
    combo->showPopup();
    // Return chooses an item only in an open list, so the test stops here if the popup did not
    // appear.
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(dialog.sorted.GetCurSel(), 0);
    // The index stays 0 while the count goes from 1 to 2, so a handler tied to a change of index
    // would miss this choice.
    EXPECT_EQ(dialog.sortedChoices, 2);
    // Escape closes the list without a choice.
    combo->showPopup();
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    EXPECT_EQ(dialog.sortedChoices, 2);
    EXPECT_EQ(dialog.plainChoices, 0);
}

TEST_F(PlatformTest, RadioExchangeCoversTheGroupUpToTheNextGroupStart)
{
    auto radio = [&](int id) { return qobject_cast<QRadioButton*>(dialog.GetDlgItem(id)); };
    EXPECT_TRUE(radio(21)->isChecked());  // the first exchange showed radio = 1
    // The dialog starts on 21, so each click moves to a button not yet checked. The last click
    // returns to 21, which is why 1 is expected again after 23 is clicked.
    const std::pair<int, int> cases[] = {{IdFirstRadio, 0}, {22, 2}, {21, 1}};
    for (const auto& [id, index] : cases) {
        QTest::mouseClick(radio(id), Qt::LeftButton);
        dialog.UpdateData(true);
        EXPECT_EQ(dialog.radio, index);
    }
    // If 23 belonged to the same group, checking it would uncheck 21 and the exchange could no
    // longer give 1.
    QTest::mouseClick(radio(23), Qt::LeftButton);  // not in the group
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.radio, 1);
    // Stands for no choice. Qt refuses to uncheck the checked button of an exclusive group with a
    // plain setChecked(false), so showing -1 is a case of its own.
    dialog.radio = -1;
    dialog.UpdateData(false);
    for (int id : {20, 21, 22})
        EXPECT_FALSE(radio(id)->isChecked()) << id;
    dialog.UpdateData(true);
    EXPECT_EQ(dialog.radio, -1);
}

TEST_F(PlatformTest, MessageBoxIsModalOwnedWithoutIconWithOneOkButton)
{
    // The box is only built, not run, so its properties can be read without entering a modal loop.
    const auto box = MakeMessageBox({&dialog, "标题", "内容"});
    EXPECT_EQ(box->parentWidget(), &dialog);
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
    EXPECT_EQ(box->windowTitle(), "标题");
    EXPECT_EQ(box->text(), "内容");
    ASSERT_EQ(box->buttons().size(), 1);
    EXPECT_EQ(box->buttons()[0]->text(), "确定");
    EXPECT_EQ(box->font(), dialog.font());
}

// A box sized to a short text still shows its caption whole in the title bar.
TEST_F(PlatformTest, MessageBoxIsAtLeastAsWideAsItsCaption)
{
    for (const char* caption : {"青石行者KOV温馨提示", "青石行者KOV温馨提醒", "多多支持哈!", "Velmora"}) {
        const auto box = MakeMessageBox({&dialog, caption, "位数不对哦!"});
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        const int needed = CaptionWidth(*box, QString::fromUtf8(caption));
        // The needed width must exceed the bare text measured in the box's font; otherwise the
        // comparison below could pass with a caption that is cut off.
        EXPECT_GT(needed, QFontMetrics(box->font()).horizontalAdvance(QString::fromUtf8(caption))) << caption;
        EXPECT_GE(box->width(), needed) << caption;
        box->close();
    }
    // A long text still decides the width.
    const std::string text(60, 'x');
    const auto box = MakeMessageBox({&dialog, "提示", text});
    box->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
    EXPECT_GT(box->width(), QFontMetrics(box->font()).horizontalAdvance(QString::fromStdString(text)));
    box->close();
}

TEST(TextWindow, LongLinesAreBrokenIntoPiecesOfTheLimit)
{
    // The limit of 3 counts UTF-16 units and starts afresh after each line break in the text. A
    // cut after the third unit of "ab" plus the pair would split the pair, so that piece grows to
    // four units. A length that is an exact multiple, such as "abcdef", gets no break at its end.
    const QString pair = QString::fromUtf8("\xF0\xA0\x80\x80");   // 𠀀, two UTF-16 units
    const struct {
        QString text, broken;
    } cases[] = {
        {"abcdef", "abc\ndef"},
        {"abcdefg", "abc\ndef\ng"},
        {"ab\ncdef\n", "ab\ncde\nf\n"},
        {"abc\n\nabc", "abc\n\nabc"},
        {"ab" + pair + "c", "ab" + pair + "\nc"},   // the pair stays whole
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BreakLongLines(c.text, 3), c.broken) << c.text.toStdString();
}

TEST_F(PlatformTest, DefaultPresenterRunsTheBoxUntilClosed)
{
    // The real box, closed from a timer as a user would.
    bool seen = false;
    // Has to be set up before MessageBox is called, because that call blocks; the timer fires
    // inside the box's own event loop.
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test, so the box would stay open until
        // the safety timer closes it.
        ASSERT_NE(box, nullptr);
        seen = box->text() == "2006" && box->windowTitle().toStdString() == ApplicationTitle();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTimer safety;  // a box the first timer missed would hang the test
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    safety.start(3000);
    EXPECT_EQ(dialog.MessageBox("2006"), IDOK);
    // Shows that the first timer found the box with the right text and caption, which the return
    // value alone does not tell.
    EXPECT_TRUE(seen);
}

TEST_F(PlatformTest, PushButtonClickIsRoutedAndUnknownCommandsAreIgnored)
{
    QTest::mouseClick(qobject_cast<QPushButton*>(dialog.GetDlgItem(IdButton)), Qt::LeftButton);
    EXPECT_EQ(dialog.clicks, 1);
    // No control and no map entry has the id 999, so the command passes through both handlers and
    // must leave the dialog open.
    dialog.SendCommand(999, Notification::Clicked);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(DialogUnits, ScaleWithRounding)
{
    // A horizontal unit is a quarter of the x base and a vertical one an eighth of the y base: 282
    // * 7 / 4 = 493.5 gives 494, 221 * 17 / 8 = 469.625 gives 470, 2 * 7 / 4 = 3.5 gives 4, and 17
    // / 8 = 2.125 gives 2.
    const DialogBaseUnits units{7, 17};
    EXPECT_EQ(DialogUnitsToPixels(units, 282, 221, 2, 1), QRect(494, 470, 4, 2));
    EXPECT_EQ(DialogUnitsToPixelsX(units, 6), 11);  // 10.5 rounds up
    EXPECT_EQ(DialogUnitsToPixelsY(units, 4), 9);   // 8.5 rounds up
}

}  // namespace
