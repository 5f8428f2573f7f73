// The hidden button, the About box, the instructions and support buttons, and the ways
// the dialog ends.
#include "DialogHarness.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "velmora/app/AboutDlg.h"
#include "velmora/app/Resource.h"

using namespace velmora;

namespace {

// Copies of what the About box showed, taken while it is open so that the test can check them
// after it has closed. If no handler ran, shown stays false.
struct AboutSeen {
    bool shown = false;
    std::string caption;
    QStringList labels;
    QString button;
    QWidget* owner = nullptr;
    QPoint centre;
};

// Records the About box and closes it with the given key (or its 确定 button).
WindowHandler CloseAbout(AboutSeen& seen, std::optional<Qt::Key> key = std::nullopt)
{
    // The record is captured by reference and must outlive the run of the handler, while the key
    // is copied.
    return [&seen, key](QWidget* window) {
        auto* about = dynamic_cast<CAboutDlg*>(window);
        ASSERT_NE(about, nullptr);
        seen.shown = true;
        seen.caption = about->windowTitle().toStdString();
        for (QLabel* label : about->findChildren<QLabel*>())
            if (!label->text().isEmpty())
                seen.labels << label->text();
        QPushButton* ok = about->findChild<QPushButton*>();
        seen.button = ok->text();
        seen.owner = about->parentWidget();
        seen.centre = about->geometry().center();
        // The key goes to the control with the focus, as real typing would, or to the box itself
        // when nothing in it has the focus.
        if (key)
            QTest::keyClick(about->focusWidget() ? about->focusWidget() : about, *key);
        else
            QTest::mouseClick(ok, Qt::LeftButton);
    };
}

TEST_F(DialogTest, HiddenInitButtonShows2006UnderTheProgramTitle)
{
    EXPECT_FALSE(Item(IDC_INIT)->isVisible());
    Button(IDC_INIT)->click();  // a click sent by other means than the mouse
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "2006");
    EXPECT_EQ(boxes.boxes[0].caption, ApplicationTitle());
    EXPECT_EQ(boxes.boxes[0].owner, dialog.get());
}

TEST_F(DialogTest, ApplicationTitleIsTheExecutableName)
{
    // The expected text is the name of the test binary, so renaming that target means changing
    // this line too.
    EXPECT_EQ(ApplicationTitle(), "dialog_tests");
}

TEST_F(DialogTest, SupportButtonShowsTheNote)
{
    Click(IDC_SUPPORT);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "多多支持哈!");
    EXPECT_EQ(boxes.boxes[0].owner, dialog.get());
    const QString note = QString::fromStdString(boxes.boxes[0].text);
    // The text is converted to QString first so that the length counts UTF-16 units, not UTF-8
    // bytes. The line breaks between paragraphs are included.
    EXPECT_EQ(note.size(), 292);
    const QStringList paragraphs = note.split('\n');
    ASSERT_EQ(paragraphs.size(), 3);
    for (const QString& paragraph : paragraphs) {
        // Together the two checks demand exactly six leading spaces: a seventh would satisfy the
        // first check but fail the second.
        EXPECT_TRUE(paragraph.startsWith("      ")) << paragraph.toStdString();
        EXPECT_FALSE(paragraph.startsWith("       ")) << paragraph.toStdString();
    }
    EXPECT_TRUE(note.contains("免费"));
    EXPECT_TRUE(note.contains("广告"));
    EXPECT_TRUE(note.contains("邮件"));
}

TEST_F(DialogTest, InstructionsButtonOpensTheFileOfTheWorkingDirectoryEveryTime)
{
    // The file is missing here: the launch goes ahead and nothing is reported.
    Click(IDC_MANUAL);
    // The second click shows that the button keeps working after a launch, hence two identical
    // requests below.
    Click(IDC_MANUAL);
    ASSERT_EQ(launches.launches.size(), 2u);
    // SetUp made the fixture's root the current directory, so the expected path is built from
    // there. It must arrive as one single argument.
    const std::string expected = (std::filesystem::current_path() / "使用说明.txt").string();
    for (const LaunchRequest& launch : launches.launches) {
        EXPECT_EQ(launch.program, "xdg-open");
        EXPECT_EQ(launch.arguments, std::vector<std::string>{expected});
    }
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogTest, ContextMenuOffersAboutAndOpensTheAboutBoxCentredOverTheDialog)
{
    // Typed before the menu opens, so that the end of the test can show that the About box left
    // the input alone.
    TypeInput("12345");
    QStringList entries;
    AboutSeen seen;
    // The handlers run in order of appearance, first the menu and then the box its entry opens. A
    // result of 0 proves that both came and nothing else did.
    const int leftOver = RunHandlingWindows(
        [&] {
            // A click on a label reaches the dialog's context menu.
            QWidget* label = dialog->childAt(Item(IDC_INPUT)->geometry().topLeft() - QPoint(20, -5));
            // Subtracting QPoint(20, -5) lands 20 pixels left of the input's top-left corner and 5
            // below it, where a label must lie. Moving the controls in the layout can break this
            // lookup.
            ASSERT_NE(label, nullptr);
            const QPoint position(2, 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, position, label->mapToGlobal(position));
            QApplication::sendEvent(label, &event);
        },
        {[&](QWidget* popup) {
             auto* menu = qobject_cast<QMenu*>(popup);
             ASSERT_NE(menu, nullptr);
             for (QAction* action : menu->actions())
                 entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
             // Choosing the entry opens a modal box: let the menu return first.
             QTimer::singleShot(0, menu, [menu] { QTest::keyClick(menu, Qt::Key_A); });
         },
         CloseAbout(seen)});
    EXPECT_EQ(leftOver, 0);
    EXPECT_EQ(entries, (QStringList{"-", "关于 Velmora(&A)..."}));
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.caption, "关于 KOV身份证号验证生成器");
    EXPECT_TRUE(seen.labels.contains("KOV身份证号验证生成器 1.0 版"));
    EXPECT_TRUE(std::any_of(seen.labels.begin(), seen.labels.end(),
                            [](const QString& text) { return text.contains("2011") && text.contains("\n\n"); }));
    EXPECT_EQ(seen.button, "确定");
    EXPECT_EQ(seen.owner, dialog.get());
    // The distance is |dx| + |dy|, so being off by 2 pixels both ways still passes. That leaves
    // room for the rounding of whole-pixel centres.
    EXPECT_LE((seen.centre - dialog->geometry().center()).manhattanLength(), 4);
    // The dialog is as it was.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Edit(IDC_INPUT)->text(), "12345");
    EXPECT_TRUE(boxes.boxes.empty());
}

// WM_SYSCOMMAND values: 0x10-0x1F are the About entry, anything else is the system's.
struct SysCommandCase {
    // The cases fit a test that ignores the low four bits: 0x001F & 0xFFF0 gives 0x0010, while
    // 0x0020 stays 0x0020.
    unsigned id;
    bool opensAbout;
    bool closes;
};

// GoogleTest finds this overload through the argument's type and uses it to show the case in its
// messages.
void PrintTo(const SysCommandCase& c, std::ostream* out) { *out << std::hex << "0x" << c.id; }

class SysCommandTest : public DialogTest, public ::testing::WithParamInterface<SysCommandCase> {};

TEST_P(SysCommandTest, AboutTestUsesTheHighBits)
{
    const SysCommandCase c = GetParam();
    AboutSeen seen;
    std::vector<WindowHandler> handlers;
    // A handler is added only where the box is due. In the other cases the list stays empty, so a
    // window that opens anyway is closed, counted, and makes the result below nonzero.
    if (c.opensAbout)
        handlers.push_back(CloseAbout(seen, Qt::Key_Escape));
    EXPECT_EQ(RunHandlingWindows([&] { dialog->SendSysCommand(c.id, 0); }, handlers), 0);
    EXPECT_EQ(seen.shown, c.opensAbout);
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    if (c.closes) {
        EXPECT_EQ(dialog->result(), IDCANCEL);
    }
}

// The values probe both ends of the About range, one value inside it and its neighbours on either
// side. SC_MOVE must leave the dialog open, and SC_CLOSE is the one case that ends it.
INSTANTIATE_TEST_SUITE_P(Commands, SysCommandTest,
                         ::testing::Values(SysCommandCase{0x0010, true, false}, SysCommandCase{0x0011, true, false},
                                           SysCommandCase{0x001F, true, false}, SysCommandCase{0x0020, false, false},
                                           SysCommandCase{0x0000, false, false}, SysCommandCase{SC_MOVE, false, false},
                                           SysCommandCase{SC_CLOSE, false, true}));

TEST_F(DialogTest, AboutBoxClosesWithEnterToo)
{
    AboutSeen seen;
    // The box has now been closed in three ways: by its button in the context menu test, by Esc in
    // the command cases and by Enter here.
    EXPECT_EQ(RunHandlingWindows([&] { dialog->SendSysCommand(IDM_ABOUTBOX, 0); }, {CloseAbout(seen, Qt::Key_Return)}), 0);
    EXPECT_TRUE(seen.shown);
}

// How the dialog ends: Esc and the close box reject; the OK command, which Enter no longer
// sends from any control, accepts.
struct EndCase {
    // Also becomes part of the generated test name, so it must be unique among the cases and
    // consist of letters and digits.
    const char* name;
    int focus;              // control with the focus
    std::function<void(CIdCardDlg&)> act;
    bool closes;
    // Compared with the dialog's result when the case closes it. IDOK also selects the check that
    // the input was copied into its member.
    int result;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndTest : public DialogTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(EndTest, EndsAsAWindowsDialog)
{
    const EndCase& c = GetParam();
    // The blanks at both ends matter: the OK case expects them back unchanged in m_strInput, which
    // shows that the text is copied as typed.
    TypeInput("  110105491231002 ");
    dialog->activateWindow();
    Item(c.focus)->setFocus();
    c.act(*dialog);
    EXPECT_EQ(dialog->isVisible(), !c.closes);
    if (c.closes) {
        EXPECT_EQ(dialog->result(), c.result);
        EXPECT_TRUE(boxes.boxes.empty());  // closing never validates
        // This input would pass validation and fill all four fields, so empty fields show that it
        // did not run.
        EXPECT_EQ(Fields(), (std::vector<std::string>{"", "", "", ""}));
    }
    if (c.result == IDOK) {  // the OK path copies the controls into the members
        EXPECT_EQ(dialog->m_strInput, "  110105491231002 ");
    }
}

// Builds an action for EndCase. The focused control is looked up when the action runs, not when
// the table is built, so the test must set the focus first.
const auto PressKey = [](Qt::Key key) {
    return [key](CIdCardDlg& dialog) { QTest::keyClick(dialog.focusWidget(), key); };
};

INSTANTIATE_TEST_SUITE_P(Ways, EndTest,
    ::testing::Values(EndCase{"OkCommand", IDC_GENERATE,
                              [](CIdCardDlg& dialog) { dialog.SendCommand(IDOK, velmora::Notification::Clicked); }, true,
                              IDOK},
                      EndCase{"EscapeInInput", IDC_INPUT, PressKey(Qt::Key_Escape), true, IDCANCEL},
                      EndCase{"EscapeOnList", IDC_YEAR, PressKey(Qt::Key_Escape), true, IDCANCEL},
                      EndCase{"EscapeInResultField", IDC_OUT_NUMBER, PressKey(Qt::Key_Escape), true, IDCANCEL},
                      EndCase{"CloseBoxFromResultField", IDC_OUT_PLACE, [](CIdCardDlg& dialog) { dialog.close(); },
                              true, IDCANCEL},
                      EndCase{"CloseBox", IDC_INPUT, [](CIdCardDlg& dialog) { dialog.close(); }, true, IDCANCEL}),
    [](const ::testing::TestParamInfo<EndCase>& test) { return test.param.name; });

// Whoever types a number and presses Enter wants it checked: Enter in the number field runs
// 验证, with its messages, and the dialog stays open.
TEST_F(DialogTest, EnterInTheNumberFieldValidates)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // Both keys go through the same checks, so fields and boxes are emptied first. Otherwise
        // results of the first round could satisfy the second, and the count of one box would
        // fail.
        SetFields({"", "", "", ""});
        boxes.boxes.clear();
        TypeInput("  110105491231002 ");
        Item(IDC_INPUT)->setFocus();
        // Qt::Key_Enter is the keypad's key, so it is sent with the keypad modifier, as a real key
        // press would be.
        QTest::keyClick(Item(IDC_INPUT), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(boxes.boxes.empty());
        // The result holds the trimmed number: 491231 gives 1949年12月31日, and the final 2 is even,
        // which means 女. The input itself keeps its blanks, as the next check shows.
        EXPECT_EQ(Fields(), (std::vector<std::string>{"110105491231002", "北京 市辖区 朝阳区", "女", "1949年12月31日"}));
        EXPECT_EQ(Edit(IDC_INPUT)->text(), "  110105491231002 ");

        TypeInput("1234");
        QTest::keyClick(Item(IDC_INPUT), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, "位数不对哦!");
        EXPECT_TRUE(dialog->isVisible());
    }
}

// A result just copied is not lost to a stray key: Enter in a result field does nothing.
TEST_F(DialogTest, EnterInAResultFieldLeavesTheDialogOpen)
{
    // The number shown has 18 characters, while the one typed below has 15 but the same place, sex
    // and birthday. An unwanted validation would thus show up in the number field alone.
    const std::vector<std::string> shown = {"110105194912310021", "北京 市辖区 朝阳区", "女", "1949年12月31日"};
    for (const int field : {IDC_OUT_NUMBER, IDC_OUT_PLACE, IDC_OUT_SEX, IDC_OUT_BIRTHDAY}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            SetFields(shown);
            TypeInput("110105491231002");
            Item(field)->setFocus();
            QTest::keyClick(Item(field), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_TRUE(dialog->isVisible()) << field;
            EXPECT_EQ(Item(field), dialog->focusWidget()) << field;
            EXPECT_EQ(Fields(), shown) << field;   // not validated either
            EXPECT_TRUE(boxes.boxes.empty()) << field;
        }
    }
}

// Enter on a length button or a closed list presses nothing there: every choice and result
// stays, the dialog stays open, and the focus stays where it was, also right after a click.
TEST_F(DialogTest, EnterOnARadioButtonOrAClosedListLeavesEverythingAsItWas)
{
    // Each entry is picked through Choose, which also emits activated, so the dialog hears of it
    // as a user's choice. The same pairs later serve as the expected texts.
    const std::pair<int, const char*> choices[] = {{IDC_PROVINCE, "北京"}, {IDC_CITY, "市辖区"}, {IDC_COUNTY, "朝阳区"},
                                                   {IDC_YEAR, "1990"},    {IDC_MONTH, "2"},       {IDC_DAY, "28"}};
    for (const auto& [id, text] : choices)
        Choose(id, text);
    const std::vector<std::string> shown = {"110105194912310021", "北京 市辖区 朝阳区", "女", "1949年12月31日"};
    SetFields(shown);
    TypeInput("110105491231002");
    dialog->activateWindow();
    for (const int id : {IDC_LEN15, IDC_LEN18, IDC_PROVINCE, IDC_CITY, IDC_COUNTY, IDC_YEAR, IDC_MONTH, IDC_DAY}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            // Radio gives null for a list, because the cast to QRadioButton fails, and that tells
            // the two kinds of control apart here.
            if (Radio(id))
                QTest::mouseClick(Radio(id), Qt::LeftButton);   // a click, then Enter to generate
            else
                Item(id)->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(dialog->focusWidget(), Item(id)) << id;
            QTest::keyClick(Item(id), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
            EXPECT_TRUE(dialog->isVisible()) << id << " " << key;
            EXPECT_EQ(dialog->focusWidget(), Item(id)) << id;
            for (const auto& [list, text] : choices)
                EXPECT_EQ(Combo(list)->currentText().toStdString(), text) << id << " " << list;
            // The click above checks the 15-digit button only in its own rounds. In the others the
            // 18-digit one must be checked.
            EXPECT_EQ(Radio(IDC_LEN15)->isChecked(), id == IDC_LEN15) << id;
            EXPECT_EQ(Fields(), shown) << id;
        }
        // Puts the selection back on the 18-digit button, so that the rounds for the lists start
        // from the state the check above expects.
        if (Radio(id))
            QTest::mouseClick(Radio(IDC_LEN18), Qt::LeftButton);
    }
    // The texts alone would not show a choice that had been forgotten internally, so the dialog's
    // record of what was chosen is checked as well.
    EXPECT_TRUE(g_provinceChosen && g_cityChosen && g_countyChosen && g_yearChosen && g_monthChosen && g_dayChosen);
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(DialogTest, EnterOnAPushButtonPressesIt)
{
    TypeInput("110105491231002");
    Item(IDC_VERIFY)->setFocus();
    QTest::keyClick(Item(IDC_VERIFY), Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    // The counterpart to the tests where Enter does nothing: on a focused push button it must run
    // the command, seen here by the number reaching the result field.
    EXPECT_EQ(Fields()[0], "110105491231002");
}

TEST_F(DialogTest, DividerAndRadioButtonsChangeNothingElse)
{
    // Arbitrary marks that no validation or generation would produce, so that any write to the
    // result fields shows.
    SetFields({"a", "b", "c", "d"});
    Click(IDC_DIVIDER);
    QTest::mouseClick(Radio(IDC_LEN15), Qt::LeftButton);
    EXPECT_TRUE(Radio(IDC_LEN15)->isChecked());
    EXPECT_FALSE(Radio(IDC_LEN18)->isChecked());
    // The member holds the position in the group, 0 for the 15-digit button and 1 for the 18-digit
    // one. It keeps its old value until UpdateData(true) reads the controls.
    EXPECT_EQ(dialog->m_nLength, 1);  // the member follows at the next exchange
    dialog->UpdateData(true);
    EXPECT_EQ(dialog->m_nLength, 0);
    EXPECT_EQ(Fields(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(launches.launches.empty());
    EXPECT_TRUE(dialog->isVisible());
}

}  // namespace
