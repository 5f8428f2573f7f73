// The dialog as it opens: controls, layout, texts, lists and focus.
#include "DialogHarness.h"
#include "ListItems.h"

#include <QGroupBox>
#include <QLabel>

#include "velmora/app/Resource.h"
#include "velmora/platform/DialogUnits.h"
#include "velmora/region/ProvinceTable.h"

using namespace velmora;

namespace {

// Decides which widget class a control must have and how its text and height are checked.
enum class Kind { Button, Combo, Edit, Radio };

struct ControlCase {
    int id;
    Kind kind;
    const char* text;
    int x, y, width, height;  // dialog units; a combo's height includes its list
    bool visible;
};

// IDC_INIT is the one control expected to be hidden; it must still exist with its text and place.
const ControlCase Controls[] = {
    {IDC_INIT, Kind::Button, "初始化", 28, 162, 6, 19, false},
    {IDC_PROVINCE, Kind::Combo, "", 44, 21, 44, 160, true},
    {IDC_CITY, Kind::Combo, "", 113, 23, 56, 158, true},
    {IDC_COUNTY, Kind::Combo, "", 208, 24, 58, 140, true},
    {IDC_YEAR, Kind::Combo, "", 44, 43, 44, 130, true},
    {IDC_MONTH, Kind::Combo, "", 113, 43, 56, 131, true},
    {IDC_DAY, Kind::Combo, "", 208, 43, 58, 110, true},
    {IDC_GENERATE, Kind::Button, "生成", 156, 62, 36, 17, true},
    {IDC_VERIFY, Kind::Button, "验证", 208, 104, 36, 17, true},
    {IDC_INPUT, Kind::Edit, "", 83, 107, 115, 14, true},
    {IDC_DIVIDER, Kind::Button, "", 7, 130, 268, 6, true},
    {IDC_LEN15, Kind::Radio, "15位", 63, 67, 32, 10, true},
    {IDC_LEN18, Kind::Radio, "18位", 116, 67, 32, 10, true},
    {IDC_OUT_NUMBER, Kind::Edit, "", 53, 148, 103, 12, true},
    {IDC_OUT_SEX, Kind::Edit, "", 200, 148, 35, 12, true},
    {IDC_OUT_BIRTHDAY, Kind::Edit, "", 200, 162, 73, 12, true},
    {IDC_OUT_PLACE, Kind::Edit, "", 53, 162, 113, 12, true},
    {IDC_RANDOM, Kind::Button, "随机生成", 208, 62, 36, 17, true},
    {IDC_MANUAL, Kind::Button, "使    用    说    明", 7, 182, 268, 15, true},
    {IDC_SUPPORT, Kind::Button, "精    神    支    持", 7, 199, 268, 15, true},
};

TEST_F(DialogTest, EveryControlHasItsKindTextPlaceAndVisibility)
{
    // Taken from the dialog itself, so the expected pixels follow the font in use instead of being
    // fixed numbers.
    const DialogBaseUnits units = dialog->BaseUnits();
    for (const ControlCase& c : Controls) {
        // Adds the control's id to each failure in this round of the loop, which would otherwise
        // not show which row failed.
        SCOPED_TRACE(c.id);
        QWidget* widget = Item(c.id);
        ASSERT_NE(widget, nullptr);
        QRect expected = DialogUnitsToPixels(units, c.x, c.y, c.width, c.height);
        QString text;
        // Each case asserts that the control is of the expected class before using it. A combo
        // leaves text empty, to match the empty text in its row.
        switch (c.kind) {
        case Kind::Button: ASSERT_TRUE(Button(c.id)); text = Button(c.id)->text(); break;
        case Kind::Radio: ASSERT_TRUE(Radio(c.id)); text = Radio(c.id)->text(); break;
        case Kind::Edit: ASSERT_TRUE(Edit(c.id)); text = Edit(c.id)->text(); break;
        case Kind::Combo:
            ASSERT_TRUE(Combo(c.id));
            EXPECT_FALSE(Combo(c.id)->isEditable());
            // Taking over the widget's own height leaves only position and width to be compared
            // for a combo.
            expected.setHeight(widget->height());  // closed; the list opens below
            break;
        }
        EXPECT_EQ(text.toStdString(), c.text);
        EXPECT_EQ(widget->geometry(), expected);
        EXPECT_EQ(widget->isVisible(), c.visible);
    }
    EXPECT_EQ(dialog->size(), DialogUnitsToPixels(units, 0, 0, 282, 221).size());
    EXPECT_EQ(dialog->windowTitle().toStdString(), "KOV身份证号验证生成器  --Made by 青石行者KOV");
}

TEST_F(DialogTest, ResultFieldsAreReadOnlyAndBorderlessInputIsNot)
{
    for (int id : {IDC_OUT_NUMBER, IDC_OUT_SEX, IDC_OUT_BIRTHDAY, IDC_OUT_PLACE}) {
        EXPECT_TRUE(Edit(id)->isReadOnly()) << id;
        EXPECT_FALSE(Edit(id)->hasFrame()) << id;
    }
    EXPECT_FALSE(Edit(IDC_INPUT)->isReadOnly());
    EXPECT_TRUE(Edit(IDC_INPUT)->hasFrame());
    EXPECT_EQ(Edit(IDC_INPUT)->maxLength(), 32767);  // Qt's default: no limit of ours
    // Tests the one flag, so that a vertical alignment bit beside it does not matter.
    EXPECT_TRUE(Edit(IDC_INPUT)->alignment() & Qt::AlignHCenter);
}

TEST_F(DialogTest, LabelsAndGroupBoxesShowTheirTextsAndNameTheirFields)
{
    const std::pair<const char*, int> labels[] = {
        {"省:", IDC_PROVINCE}, {"市:", IDC_CITY}, {"县/区:", IDC_COUNTY}, {"出生年:", IDC_YEAR},
        {"月:", IDC_MONTH}, {"日:", IDC_DAY}, {"输入身份证号码:", IDC_INPUT}, {"性别:", IDC_OUT_SEX},
        {"生日:", IDC_OUT_BIRTHDAY}, {"籍贯:", IDC_OUT_PLACE}, {"身份证号:", IDC_OUT_NUMBER},
    };
    for (const auto& [text, field] : labels) {
        // Stays null when no label has the text, and the ASSERT below then stops before the buddy
        // is read.
        QLabel* found = nullptr;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(text))
                found = label;
        ASSERT_NE(found, nullptr) << text;
        // The buddy is the field that a label names, so a label with the right text tied to the
        // wrong field fails here.
        EXPECT_EQ(found->buddy(), Item(field)) << text;
        EXPECT_TRUE(found->isVisible()) << text;
    }
    QStringList visibleGroups;
    int hiddenGroups = 0;
    // Both branches are cast to void because the two sides of the conditional have different
    // types. The hidden box is only counted, so its title is left open.
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
        group->isVisible() ? void(visibleGroups << group->title()) : void(++hiddenGroups);
    // Sorting makes the comparison independent of the order in which the boxes were created.
    visibleGroups.sort();
    EXPECT_EQ(visibleGroups, (QStringList{"基本信息设置", "身份信息", "验证身份证号"}));
    EXPECT_EQ(hiddenGroups, 1);
}

TEST_F(DialogTest, TabOrderFollowsTheTemplateSkippingHiddenWithOneStopForTheLengthGroup)
{
    // IDC_INIT is absent because it is hidden. Of the two length buttons only the checked
    // IDC_LEN18 is listed, so IDC_LEN15 must not accept focus by Tab.
    const std::vector<int> expected = {
        IDC_PROVINCE, IDC_CITY, IDC_COUNTY, IDC_YEAR, IDC_MONTH, IDC_DAY, IDC_GENERATE, IDC_VERIFY,
        IDC_INPUT, IDC_DIVIDER, IDC_LEN18, IDC_OUT_NUMBER, IDC_OUT_SEX, IDC_OUT_BIRTHDAY, IDC_OUT_PLACE,
        IDC_RANDOM, IDC_MANUAL, IDC_SUPPORT,
    };
    std::vector<QWidget*> chain;
    QWidget* widget = Item(IDC_PROVINCE);
    // The focus chain is a ring, so the walk ends on coming back to its start. The test stands at
    // the bottom because the first widget is also the last one compared.
    do {
        // The chain also holds labels, hidden controls and the dialog itself, which Tab does not
        // stop at. The window check leaves out widgets that live in a window of their own, such as
        // a combo's popup.
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->window() == dialog.get())
            chain.push_back(widget);
        widget = widget->nextInFocusChain();
    } while (widget != Item(IDC_PROVINCE));
    std::vector<QWidget*> want;
    for (int id : expected)
        want.push_back(Item(id));
    EXPECT_EQ(chain, want);
}

TEST_F(DialogTest, OpensWith18DigitsProvincesYearsAndFocusOnProvince)
{
    // An index into the length group: 0 is 15 digits, 1 is 18.
    EXPECT_EQ(dialog->m_nLength, 1);
    EXPECT_TRUE(Radio(IDC_LEN18)->isChecked());
    EXPECT_FALSE(Radio(IDC_LEN15)->isChecked());
    EXPECT_EQ(Edit(IDC_INPUT)->text(), "");
    EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", ""}));

    EXPECT_EQ(dialog->m_comboProvince.GetCount(), 32);
    const std::vector<std::string> provinces = ListItems(dialog->m_comboProvince);
    EXPECT_EQ(provinces.front(), "安徽");  // pinyin order: an hui ... zhe jiang
    EXPECT_EQ(provinces.back(), "浙江");
    // The two ends alone would not reveal a misplaced province in the middle, so every
    // neighbouring pair is checked with the collation function.
    EXPECT_TRUE(std::is_sorted(provinces.begin(), provinces.end(), CollatesBefore));
    EXPECT_EQ(ProvinceTable.size(), 32u);
    // The table is keyed by the two digits that begin a region code.
    EXPECT_EQ(ProvinceTable.at("50"), "重庆");

    // An ASSERT, because the loop below reads a hundred entries, 1950 at index 0 up to 2049 at
    // index 99.
    ASSERT_EQ(dialog->m_comboYear.GetCount(), 100);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(dialog->m_comboYear.GetLBText(i), std::to_string(1950 + i));
    for (CComboBox* list : {&dialog->m_comboProvince, &dialog->m_comboCity, &dialog->m_comboCounty,
                            &dialog->m_comboYear, &dialog->m_comboMonth, &dialog->m_comboDay})
        EXPECT_EQ(list->GetCurSel(), -1);
    // Only the province and year lists are filled on opening; these four start empty.
    for (CComboBox* list : {&dialog->m_comboCity, &dialog->m_comboCounty, &dialog->m_comboMonth, &dialog->m_comboDay})
        EXPECT_EQ(list->GetCount(), 0);

    // Asks the dialog which child holds its focus, which does not depend on the window being the
    // active one.
    EXPECT_EQ(dialog->focusWidget(), Item(IDC_PROVINCE));
    EXPECT_FALSE(dialog->windowIcon().isNull());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogTest, DialogFontIsASimplifiedChineseFaceAtNinePoints)
{
    const QFont font = dialog->font();
    EXPECT_EQ(font.pointSize(), 9);
    // Several simplified Chinese faces are accepted, so the test is not tied to one installed
    // font.
    EXPECT_TRUE(font.family() == "宋体" || font.family().contains("SC") || font.family().contains("WenQuanYi") ||
                font.family() == "SimSun")
        << font.family().toStdString();
    // x base unit: from the Latin letters, not the full-width average of a CJK font.
    const QFontMetrics metrics(font);
    // Dividing the width of the 52 letters by 26 gives twice their average, and adding 1 before
    // halving rounds it: 364 pixels give 14 and then 7, 390 give 15 and then 8.
    EXPECT_EQ(dialog->BaseUnits().x,
              (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2);
    // Fails if the base unit were taken from the font's own average, which the wide Chinese
    // characters pull up.
    EXPECT_LT(dialog->BaseUnits().x, metrics.averageCharWidth());
    EXPECT_EQ(dialog->BaseUnits().y, metrics.height());
}

}  // namespace
