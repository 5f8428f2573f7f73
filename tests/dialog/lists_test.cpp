// The drop-down lists opened: their height from the template, and the keys in the open list.
#include "DialogHarness.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>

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
