#pragma once
// Message boxes: modal, owned by a window, no icon, one "确定" button.
#include <functional>
#include <memory>
#include <string>

class QMessageBox;
class QString;
class QWidget;

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;

namespace velmora {

struct MessageBoxRequest {
    QWidget* owner = nullptr;
    std::string caption;
    std::string text;
};

// Shows a request and returns the button pressed. Tests put in one that records the
// request and returns at once, so that no box waits for a user.
using MessageBoxPresenter = std::function<int(const MessageBoxRequest&)>;

// Replaces the presenter; returns the one it replaces. An empty one restores the default.
MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// The box the default presenter runs, not yet shown.
std::unique_ptr<QMessageBox> MakeMessageBox(const MessageBoxRequest& request);

// The width a window needs for its caption to show whole in a window manager's title bar:
// the caption in a bold face a third larger than the window's font (title bars commonly use
// 10 to 12 points against a dialog's 9), and room for the icon and the buttons beside it.
int CaptionWidth(const QWidget& window, const QString& caption);

// Shows a box through the presenter; an empty caption means the application title.
int ShowMessageBox(QWidget* owner, const std::string& text, const std::string& caption = {});

// The executable's file name without its extension.
std::string ApplicationTitle();

}  // namespace velmora
