// The instructions button when no desktop handler opens the file: the file's text in a
// read-only window of the program's own, or a message when the file is missing.
#include "DialogHarness.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <fstream>
#include <sstream>

#include "velmora/app/ManualFile.h"
#include "velmora/platform/TextWindow.h"

using namespace velmora;

namespace fs = std::filesystem;

namespace {

constexpr char ManualText[] = "KOV身份证号验证生成器 使用说明\n\n一、准备\n";

class InstructionsTest : public DialogTest {
protected:
    void WriteManual(const std::string& bytes) const
    {
        std::ofstream(regions.root() / "使用说明.txt", std::ios::binary) << bytes;
    }

    // Presses the button and lets the launch fail (or succeed).
    void PressAndLaunchEnds(bool failed)
    {
        Click(IDC_MANUAL);
        ASSERT_EQ(launches.launches.size(), 1u);
        const LaunchRequest& launch = launches.launches[0];
        EXPECT_EQ(launch.program, "xdg-open");
        ASSERT_TRUE(launch.onFailure);
        if (failed)
            launch.onFailure();
    }

    // The visible windows of the program's own besides the dialog.
    std::vector<QWidget*> OtherWindows() const
    {
        std::vector<QWidget*> windows;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window != dialog.get())
                windows.push_back(window);
        return windows;
    }
};

TEST_F(InstructionsTest, WithoutAHandlerTheTextShowsInAReadOnlyWindow)
{
    WriteManual(ManualText);
    PressAndLaunchEnds(true);
    const std::vector<QWidget*> windows = OtherWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->windowTitle(), "使用说明.txt");
    // A window with a name to screen readers, not a mere filler.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(windows[0]);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Window);
    EXPECT_EQ(accessible->text(QAccessible::Name), "使用说明.txt");
    EXPECT_FALSE(windows[0]->isModal());
    EXPECT_EQ(windows[0]->parentWidget(), dialog.get());
    auto* field = windows[0]->findChild<QPlainTextEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->toPlainText().toStdString(), ManualText);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_TRUE(dialog->isVisible());
    windows[0]->close();
}

TEST_F(InstructionsTest, AFileWrittenOnWindowsIsReadAsGbk)
{
    WriteManual("\xCA\xB9\xD3\xC3\xCB\xB5\xC3\xF7\r\n");   // 使用说明 in GBK
    PressAndLaunchEnds(true);
    const std::vector<QWidget*> windows = OtherWindows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0]->findChild<QPlainTextEdit*>()->toPlainText().toStdString(), "使用说明\n");
    windows[0]->close();
}

TEST_F(InstructionsTest, MissingFileIsReported)
{
    PressAndLaunchEnds(true);
    EXPECT_TRUE(OtherWindows().empty());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "找不到使用说明文件“使用说明.txt”。");
    EXPECT_EQ(boxes.boxes[0].caption, ApplicationTitle());
    EXPECT_EQ(boxes.boxes[0].owner, dialog.get());
}

// Without a window manager nothing but the window's own keys closes it.
TEST_F(InstructionsTest, EscAndCtrlWCloseTheWindow)
{
    WriteManual(ManualText);
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::ControlModifier, Qt::Key_W)}) {
        launches.launches.clear();
        PressAndLaunchEnds(true);
        const std::vector<QWidget*> windows = OtherWindows();
        ASSERT_EQ(windows.size(), 1u);
        const QPointer<QWidget> window = windows[0];
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
        QTest::keyClick(window->focusWidget() ? window->focusWidget() : window.data(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(OtherWindows().empty()) << key.toCombined();
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }));   // deleted once closed
        EXPECT_TRUE(dialog->isVisible());
    }
}

// The window lies over the dialog, and whole within the screen's available area wherever the
// dialog stands; a screen smaller than the window's wish makes it smaller.
TEST_F(InstructionsTest, WindowLiesOverTheDialogWithinTheScreen)
{
    WriteManual(ManualText);
    const QRect available = dialog->screen()->availableGeometry();
    const QPoint corners[] = {dialog->pos(), available.bottomRight() - QPoint(60, 40), available.topLeft() - QPoint(80, 0)};
    for (const QPoint& corner : corners) {
        dialog->move(corner);
        launches.launches.clear();
        PressAndLaunchEnds(true);
        const std::vector<QWidget*> windows = OtherWindows();
        ASSERT_EQ(windows.size(), 1u);
        QWidget* window = windows[0];
        EXPECT_TRUE(available.contains(window->frameGeometry())) << window->frameGeometry().x() << ","
                                                                 << window->frameGeometry().y();
        EXPECT_TRUE(window->frameGeometry().intersects(dialog->frameGeometry()));
        window->close();
    }
    // Centred over the dialog when the screen has room.
    dialog->move(available.center() - dialog->rect().center());
    launches.launches.clear();
    PressAndLaunchEnds(true);
    QWidget* window = OtherWindows().at(0);
    EXPECT_LE((window->frameGeometry().center() - dialog->frameGeometry().center()).manhattanLength(), 2);
    window->close();
}

// Only a regular file of a bounded size is read, without blocking; anything else is named
// in the window instead of its text.
TEST_F(InstructionsTest, WhatCannotBeShownIsSaidInTheWindow)
{
    const fs::path manual = regions.root() / "使用说明.txt";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* text;
    };
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(manual.c_str(), 0600), 0); }, "“使用说明.txt”不是普通文件，无法显示。"},
        {"directory", [&] { fs::create_directory(manual); }, "“使用说明.txt”不是普通文件，无法显示。"},
        {"oversize", [&] {   // sparse: 20 MB without line breaks, taking no room on disk
             WriteManual("");
             fs::resize_file(manual, 20 * 1024 * 1024);
         }, "“使用说明.txt”超过 1024 KB，无法显示。"},
        {"just above the limit", [&] {
             WriteManual("");
             fs::resize_file(manual, MaxManualBytes + 1);
         }, "“使用说明.txt”超过 1024 KB，无法显示。"},
    };
    for (const Case& c : cases) {
        fs::remove_all(manual);
        c.make();
        launches.launches.clear();
        PressAndLaunchEnds(true);
        const std::vector<QWidget*> windows = OtherWindows();
        ASSERT_EQ(windows.size(), 1u) << c.name;
        EXPECT_EQ(windows[0]->findChild<QPlainTextEdit*>()->toPlainText().toStdString(), c.text) << c.name;
        EXPECT_TRUE(boxes.boxes.empty()) << c.name;
        windows[0]->close();
    }
    fs::remove_all(manual);
}

// A file at the limit is shown whole, even as one line without breaks: in pieces, so that the
// window costs time in proportion to the file's size.
TEST_F(InstructionsTest, AFileAtTheLimitIsShownInLinesOfBoundedLength)
{
    WriteManual(std::string(MaxManualBytes, 'a'));
    PressAndLaunchEnds(true);
    const std::vector<QWidget*> windows = OtherWindows();
    ASSERT_EQ(windows.size(), 1u);
    const QStringList lines = windows[0]->findChild<QPlainTextEdit*>()->toPlainText().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.join(QString()).size(), static_cast<qsizetype>(MaxManualBytes));
    for (const QString& line : lines)
        ASSERT_LE(line.size(), MaxShownLineLength);
    windows[0]->close();
}

TEST(ManualFile, ReadsARegularFileUpToTheLimitOnly)
{
    const fs::path dir = fs::temp_directory_path() / ("velmora-manual-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "m.txt";
    std::ofstream(file, std::ios::binary) << "12345";
    EXPECT_EQ(ReadManualFile(file, 5).state, ManualFileState::Read);
    EXPECT_EQ(ReadManualFile(file, 5).bytes, "12345");
    EXPECT_EQ(ReadManualFile(file, 4).state, ManualFileState::TooLarge);
    EXPECT_EQ(ReadManualFile(dir / "none.txt").state, ManualFileState::Missing);
    EXPECT_EQ(ReadManualFile("/dev/zero").state, ManualFileState::NotRegular);
    fs::remove_all(dir);
}

TEST_F(InstructionsTest, AHandlerThatOpensTheFileLeavesTheDialogAlone)
{
    WriteManual(ManualText);
    PressAndLaunchEnds(false);
    EXPECT_TRUE(OtherWindows().empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(InstructionsTest, AFailureAfterTheDialogClosedDoesNothing)
{
    WriteManual(ManualText);
    Click(IDC_MANUAL);
    ASSERT_EQ(launches.launches.size(), 1u);
    dialog.reset();
    launches.launches[0].onFailure();
    EXPECT_TRUE(OtherWindows().empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

// The real launcher, with our standard output and error sent to a file meanwhile.
class RealLauncher : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = SetProcessLauncher({});
        std::fflush(stdout);
        std::fflush(stderr);
        m_savedOut = ::dup(STDOUT_FILENO);
        m_savedErr = ::dup(STDERR_FILENO);
        const int fd = ::open(m_terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    void TearDown() override
    {
        RestoreTerminal();
        fs::remove(m_terminal);
        SetProcessLauncher(m_previous);
    }
    // What reached our standard output and error.
    std::string RestoreTerminal()
    {
        if (m_savedOut >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            ::dup2(m_savedOut, STDOUT_FILENO);
            ::dup2(m_savedErr, STDERR_FILENO);
            ::close(m_savedOut);
            ::close(m_savedErr);
            m_savedOut = m_savedErr = -1;
        }
        std::ifstream file(m_terminal, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    ProcessLauncher m_previous;
    int m_savedOut = -1;
    int m_savedErr = -1;
    fs::path m_terminal = fs::temp_directory_path() / ("velmora-terminal-" + std::to_string(::getpid()));
};

TEST_F(RealLauncher, ReportsAProgramThatCannotStartOrFails)
{
    struct Case {
        const char* name;
        LaunchRequest request;
    };
    const Case cases[] = {
        {"missing program", {"/nonexistent/xdg-open", {"使用说明.txt"}, {}}},
        {"non-zero exit", {"/bin/sh", {"-c", "echo out; echo err >&2; exit 3"}, {}}},
        {"crash", {"/bin/sh", {"-c", "kill -SEGV $$"}, {}}},
    };
    for (const Case& c : cases) {
        int failures = 0;
        LaunchRequest request = c.request;
        request.onFailure = [&failures] { ++failures; };
        Launch(request);
        // Waits for the report, which always comes: no timing is measured.
        EXPECT_TRUE(QTest::qWaitFor([&] { return failures > 0; }, 60000)) << c.name;
        QTest::qWait(50);
        EXPECT_EQ(failures, 1) << c.name;
    }
    EXPECT_EQ(RestoreTerminal(), "");
}

}  // namespace
