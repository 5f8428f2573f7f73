#pragma once
// Driving the real main dialog: a region fixture as working directory, captured message
// boxes and launches, and a guard that closes modal windows so that no test can hang.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "velmora/app/IdCardDlg.h"
#include "velmora/app/Resource.h"
#include "velmora/platform/MessageBox.h"
#include "velmora/platform/ShellLaunch.h"
#include "support/RegionFixture.h"

// Records every message box instead of showing it.
class MessageBoxCapture {
public:
    MessageBoxCapture();
    ~MessageBoxCapture();
    std::vector<velmora::MessageBoxRequest> boxes;

private:
    velmora::MessageBoxPresenter m_previous;
};

// Records every process launch instead of starting it.
class LaunchCapture {
public:
    LaunchCapture();
    ~LaunchCapture();
    std::vector<velmora::LaunchRequest> launches;

private:
    velmora::ProcessLauncher m_previous;
};

// Runs action. Each modal window or popup menu that appears meanwhile goes to the next
// handler, which must close it (directly, or from a queued call when closing it opens
// another one). Windows beyond the handlers are closed and counted as unexpected.
using WindowHandler = std::function<void(QWidget*)>;
int RunHandlingWindows(const std::function<void()>& action, std::vector<WindowHandler> handlers);

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QWidget* Item(int id) const { return dialog->GetDlgItem(id); }
    QLineEdit* Edit(int id) const { return qobject_cast<QLineEdit*>(Item(id)); }
    QComboBox* Combo(int id) const { return qobject_cast<QComboBox*>(Item(id)); }
    QPushButton* Button(int id) const { return qobject_cast<QPushButton*>(Item(id)); }
    QRadioButton* Radio(int id) const { return qobject_cast<QRadioButton*>(Item(id)); }

    // Types into IDC_INPUT as a user would (keys for plain ASCII, else the text itself,
    // since QTest cannot type other characters).
    void TypeInput(const std::string& text);
    void Click(int id);
    // A user's choice of the entry with this text: the list shows it and reports the choice.
    void Choose(int id, const std::string& text);
    // The four result fields: number, place, sex, birthday.
    std::vector<std::string> Fields() const;
    void SetFields(const std::vector<std::string>& values);

    RegionFixtureDir regions;
    std::optional<ScopedWorkingDir> workingDir;
    MessageBoxCapture boxes;
    LaunchCapture launches;
    std::unique_ptr<CIdCardDlg> dialog;
};
