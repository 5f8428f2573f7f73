// The instructions button when no desktop handler opens the file: the file's text in a
// read-only window of the program's own, or a message when the file is missing.
#include "DialogHarness.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <fstream>
#include <sstream>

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
