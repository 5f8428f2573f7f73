/*
 * Lets tests drive a real dialog without blocking: message boxes and launches go into vectors, and
 * a polling timer handles windows that run their own event loop. The capture objects install their
 * hook on construction and put the earlier one back on destruction, so nested captures must end in
 * reverse order. SetUp prepares the region data and working directory before the dialog exists,
 * and TearDown undoes this backwards.
 */
#include "DialogHarness.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace velmora;

MessageBoxCapture::MessageBoxCapture()
{
    // The hook holds this object's address, so the capture must stay in place while installed.
    // Callers get IDOK, as if the user had confirmed.
    m_previous = SetMessageBoxPresenter([this](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
}

MessageBoxCapture::~MessageBoxCapture() { SetMessageBoxPresenter(m_previous); }

LaunchCapture::LaunchCapture()
{
    m_previous = SetProcessLauncher([this](const LaunchRequest& request) { launches.push_back(request); });
}

LaunchCapture::~LaunchCapture() { SetProcessLauncher(m_previous); }

int RunHandlingWindows(const std::function<void()>& action, std::vector<WindowHandler> handlers)
{
    int unexpected = 0;
    std::size_t next = 0;
    // QPointer turns null when its widget is destroyed, so a later window at the same address
    // still counts as new.
    std::vector<QPointer<QWidget>> seen;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || !window->isVisible())
            return;
        for (const QPointer<QWidget>& old : seen)
            if (old == window)
                return;  // handled already, still closing
        seen.emplace_back(window);
        if (next < handlers.size()) {
            handlers[next++](window);
        } else {
            ++unexpected;
            window->close();
        }
    });
    poll.start();
    action();
    poll.stop();
    // Zero means an exact match: two handlers but one window give 0 + (2 - 1) = 1.
    return unexpected + static_cast<int>(handlers.size() - next);
}

void DialogTest::SetUp()
{
    regions.writeProvince("北京", {"1101 市辖区", "110105 朝阳区", "1102 县", "110228 密云县"});
    workingDir.emplace(regions.root());
    dialog = std::make_unique<CIdCardDlg>();
    dialog->Create();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
}

void DialogTest::TearDown()
{
    dialog.reset();
    workingDir.reset();
}

void DialogTest::TypeInput(const std::string& text)
{
    QLineEdit* input = Edit(IDC_INPUT);
    input->clear();
    const bool printableAscii = std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if (printableAscii)
        QTest::keyClicks(input, QString::fromStdString(text));
    else
        input->setText(QString::fromStdString(text));
}

void DialogTest::Click(int id) { QTest::mouseClick(Button(id), Qt::LeftButton); }

void DialogTest::Choose(int id, const std::string& text)
{
    QComboBox* list = Combo(id);
    const int index = list->findText(QString::fromStdString(text));
    ASSERT_GE(index, 0) << text;
    list->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt reserves for user choices, so it is
    // emitted here.
    emit list->activated(index);
}

std::vector<std::string> DialogTest::Fields() const
{
    return {dialog->m_editNumber.GetWindowText(), dialog->m_editPlace.GetWindowText(),
            dialog->m_editSex.GetWindowText(), dialog->m_editBirthday.GetWindowText()};
}

void DialogTest::SetFields(const std::vector<std::string>& values)
{
    dialog->m_editNumber.SetWindowText(values.at(0));
    dialog->m_editPlace.SetWindowText(values.at(1));
    dialog->m_editSex.SetWindowText(values.at(2));
    dialog->m_editBirthday.SetWindowText(values.at(3));
}
