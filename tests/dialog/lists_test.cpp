// The drop-down lists: their height and width when opened, the keys in the open list, the
// mouse wheel, and a chosen entry too long for its field.
#include "DialogHarness.h"
#include "ListItems.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>
#include <map>

#include "velmora/platform/DialogUnits.h"
#include "velmora/platform/DropDownList.h"

using namespace velmora;

namespace {

class ListsTest : public DialogTest {
protected:
    // Opens a list as the user does and returns the window of its rows.
    QWidget* Open(int id)
    {
        QComboBox* list = Combo(id);
        list->setFocus();
        list->showPopup();
        QWidget* popup = list->view()->window();
        EXPECT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
        return popup;
    }

    // Notches of the mouse wheel over the middle of a list: positive ones turn it toward the
    // user, which moves down the list.
    static void TurnWheel(QWidget* list, int notches)
    {
        const QPointF inside(list->width() / 2.0, list->height() / 2.0);
        QWheelEvent event(inside, list->mapToGlobal(inside), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list, &event);
    }
};

// Whatever the style, a list opens below its field with the rows that fit the height its
// template gives the opened list.
TEST_F(ListsTest, AListOpensBelowItsFieldAtTheTemplateHeight)
{
    Combo(IDC_YEAR)->setCurrentIndex(Combo(IDC_YEAR)->findText("2000"));
    emit Combo(IDC_YEAR)->activated(Combo(IDC_YEAR)->currentIndex());
    Combo(IDC_MONTH)->setCurrentIndex(Combo(IDC_MONTH)->findText("1"));
    emit Combo(IDC_MONTH)->activated(Combo(IDC_MONTH)->currentIndex());
    for (const int id : {IDC_PROVINCE, IDC_YEAR, IDC_MONTH, IDC_DAY}) {
        auto* list = static_cast<DropDownList*>(Combo(id));
        ASSERT_GT(list->ListHeight(), 0) << id;
        QWidget* popup = Open(id);
        const int row = list->view()->sizeHintForRow(0);
        const int rows = std::min(list->count(), list->ListHeight() / row);
        EXPECT_LE(popup->height(), list->ListHeight()) << id;
        EXPECT_GE(popup->height(), rows * row) << id;
        EXPECT_LT(popup->height(), (rows + 1) * row) << id;
        EXPECT_GE(popup->geometry().top(), list->mapToGlobal(QPoint(0, list->height() - 2)).y()) << id;
        list->hidePopup();
    }
    // The province list: 160 dialog units less its field.
    const QRect templateRect = DialogUnitsToPixels(dialog->BaseUnits(), 44, 21, 44, 160);
    EXPECT_EQ(static_cast<DropDownList*>(Combo(IDC_PROVINCE))->ListHeight(),
              templateRect.height() - Combo(IDC_PROVINCE)->height());
}

// An opened list is as wide as its longest entry, within the screen.
TEST_F(ListsTest, AListOpensAsWideAsItsLongestEntryWithinTheScreen)
{
    std::string wider;   // wider than any screen
    for (int i = 0; i < 300; ++i)
        wider += "长";
    const struct {
        std::string longest;
        bool fitsTheScreen;
    } cases[] = {{"积石山保安族东乡族撒拉族自治县", true}, {wider, false}};
    const QRect screen = dialog->screen()->availableGeometry();
    for (const auto& c : cases) {
        regions.writeProvince("甘肃", {"6229 临夏回族自治州", "622921 临夏县", "622927 " + c.longest});
        Choose(IDC_PROVINCE, "甘肃");
        Choose(IDC_CITY, "临夏回族自治州");
        QComboBox* list = Combo(IDC_COUNTY);
        QWidget* popup = Open(IDC_COUNTY);
        const int entry = list->view()->sizeHintForColumn(0);
        ASSERT_GT(entry, list->width());
        if (c.fitsTheScreen)
            EXPECT_GE(list->view()->viewport()->width(), entry);
        else
            EXPECT_EQ(popup->width(), screen.width());
        EXPECT_TRUE(screen.contains(popup->geometry())) << c.fitsTheScreen;
        list->hidePopup();
    }
}

// A chosen entry that its field cuts off is whole in the field's tooltip and accessible
// description, however it was chosen; one that fits has neither.
TEST_F(ListsTest, ALongChosenCountyIsWholeInTheTooltipAndTheDescription)
{
    const QString longest = QStringLiteral("积石山保安族东乡族撒拉族自治县");
    regions.writeProvince("甘肃", {"6229 临夏回族自治州", "622921 临夏县", "622927 " + longest.toStdString()});
    Choose(IDC_PROVINCE, "甘肃");
    Choose(IDC_CITY, "临夏回族自治州");
    QComboBox* county = Combo(IDC_COUNTY);
    const QRect geometry = county->geometry();
    const auto whole = [&] {
        EXPECT_EQ(QAccessible::queryAccessibleInterface(county)->text(QAccessible::Description), county->toolTip());
        return county->toolTip();
    };
    EXPECT_EQ(whole(), "");
    Choose(IDC_COUNTY, longest.toStdString());
    EXPECT_EQ(whole(), longest);
    Choose(IDC_COUNTY, "临夏县");
    EXPECT_EQ(whole(), "");
    dialog->m_comboCounty.SetCurSel(county->findText(longest));   // as 随机生成 selects
    EXPECT_EQ(whole(), longest);
    Choose(IDC_CITY, "临夏回族自治州");   // the county list refilled, nothing chosen
    EXPECT_EQ(whole(), "");
    EXPECT_EQ(county->geometry(), geometry);
}

// The wheel turned over a list that does not have the focus changes nothing, so that 生成
// builds the number of what the lists show.
TEST_F(ListsTest, TheWheelOverAListWithoutTheFocusChangesNothing)
{
    g_provinceChosen = false;   // process-wide: as a fresh start has it
    dialog->activateWindow();
    Item(IDC_GENERATE)->setFocus();
    TurnWheel(Combo(IDC_PROVINCE), 1);
    EXPECT_EQ(Combo(IDC_PROVINCE)->currentIndex(), -1);
    EXPECT_FALSE(g_provinceChosen);
    EXPECT_EQ(Combo(IDC_CITY)->count(), 0);

    const std::pair<int, const char*> choices[] = {{IDC_PROVINCE, "北京"}, {IDC_CITY, "市辖区"}, {IDC_COUNTY, "朝阳区"},
                                                   {IDC_YEAR, "1990"},    {IDC_MONTH, "2"},       {IDC_DAY, "28"}};
    for (const auto& [id, text] : choices)
        Choose(id, text);
    for (const auto& [id, text] : choices) {
        for (const int notches : {1, -1, 3}) {
            TurnWheel(Combo(id), notches);
            for (const auto& [list, shown] : choices)
                EXPECT_EQ(Combo(list)->currentText().toStdString(), shown) << id << " " << notches;
        }
    }
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_GENERATE));
    Click(IDC_GENERATE);
    EXPECT_EQ(Fields()[0].substr(0, 14), "11010519900228");
    EXPECT_EQ(Fields()[1], "北京 市辖区 朝阳区");
    EXPECT_TRUE(boxes.boxes.empty());
}

// On a list with the focus, a wheel notch is the user's choice of the entry it reaches: the
// list's handler runs, and 生成 builds the number of the entry shown.
TEST_F(ListsTest, TheWheelOnAFocusedListChoosesTheEntryItShows)
{
    const std::map<std::string, std::string> codes = {{"东城区", "110101"}, {"朝阳区", "110105"}, {"海淀区", "110108"}};
    std::vector<std::string> lines = {"1101 市辖区"};
    for (const auto& [name, code] : codes)
        lines.push_back(code + " " + name);
    regions.writeProvince("北京", lines);
    // The province after 北京 in the list, with a file of its own.
    QComboBox* provinces = Combo(IDC_PROVINCE);
    const std::string next = provinces->itemText(provinces->findText("北京") + 1).toStdString();
    regions.writeProvince(next, {"9901 下一市", "990101 下一县"});

    dialog->activateWindow();
    Choose(IDC_PROVINCE, "北京");
    Choose(IDC_CITY, "市辖区");
    Choose(IDC_COUNTY, "朝阳区");
    Choose(IDC_YEAR, "1990");
    Choose(IDC_MONTH, "2");
    Choose(IDC_DAY, "28");
    g_countyChosen = false;
    Item(IDC_COUNTY)->setFocus(Qt::TabFocusReason);
    TurnWheel(Combo(IDC_COUNTY), 1);
    const std::string shown = Combo(IDC_COUNTY)->currentText().toStdString();
    EXPECT_NE(shown, "朝阳区");
    EXPECT_TRUE(g_countyChosen);
    Click(IDC_GENERATE);
    ASSERT_TRUE(codes.count(shown)) << shown;
    EXPECT_EQ(Fields()[0].substr(0, 6), codes.at(shown));
    EXPECT_EQ(Fields()[1], "北京 市辖区 " + shown);

    // A province reached by the wheel lists its own cities, as when chosen from the list.
    Item(IDC_PROVINCE)->setFocus(Qt::TabFocusReason);
    Choose(IDC_PROVINCE, "北京");
    TurnWheel(provinces, 1);
    EXPECT_EQ(provinces->currentText().toStdString(), next);
    EXPECT_EQ(ListItems(dialog->m_comboCity), std::vector<std::string>{"下一市"});
    EXPECT_TRUE(boxes.boxes.empty());
}

// Down keys in an opened list, then Enter: with nothing chosen the first Down reaches the first
// entry; with an entry chosen it reaches the next one.
struct DownCase {
    const char* name;
    int list;
    const char* chosen;   // before opening; empty for none
    int downs;
    const char* reached;
};

void PrintTo(const DownCase& c, std::ostream* out) { *out << c.name; }

class DownKeyTest : public ListsTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(DownKeyTest, DownsThenEnterChooseTheEntryCountedFromTheFirst)
{
    const DownCase& c = GetParam();
    QComboBox* list = Combo(c.list);
    if (*c.chosen)
        list->setCurrentIndex(list->findText(QString::fromUtf8(c.chosen)));
    g_provinceChosen = g_yearChosen = false;
    QWidget* popup = Open(c.list);
    QAbstractItemView* rows = list->view();
    if (!*c.chosen) {   // opened with no row highlighted
        EXPECT_FALSE(rows->currentIndex().isValid());
        EXPECT_TRUE(rows->selectionModel()->selectedIndexes().isEmpty());
    }
    for (int i = 0; i < c.downs; ++i)
        QTest::keyClick(rows, Qt::Key_Down);
    QTest::keyClick(rows, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    EXPECT_EQ(list->currentText().toStdString(), c.reached);
    EXPECT_TRUE(c.list == IDC_PROVINCE ? g_provinceChosen : g_yearChosen);   // the choice reached its handler
    EXPECT_TRUE(dialog->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, DownKeyTest, ::testing::Values(
    DownCase{"FirstDownOnProvinces", IDC_PROVINCE, "", 1, "安徽"},
    DownCase{"SixteenDownsReachJiangsu", IDC_PROVINCE, "", 16, "江苏"},
    DownCase{"FirstDownOnYears", IDC_YEAR, "", 1, "1950"},
    DownCase{"FromAChosenYear", IDC_YEAR, "1990", 1, "1991"}),
    [](const ::testing::TestParamInfo<DownCase>& test) { return test.param.name; });

}  // namespace
