#pragma once
// A modal dialog built from a DialogTemplate, with the command routing, data exchange and
// default OK / Cancel handling of a Windows dialog.
#include <QDialog>
#include <QIcon>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "velmora/platform/DialogTemplate.h"
#include "velmora/platform/DialogUnits.h"
#include "velmora/platform/MessageBox.h"
#include "velmora/platform/MessageMap.h"
#include "velmora/platform/Menu.h"

class QMenu;

// System commands.
inline constexpr unsigned SC_MOVE = 0xF010;
inline constexpr unsigned SC_CLOSE = 0xF060;

class CDialog;

// Direction and target of one data exchange.
struct CDataExchange {
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;  // true: controls to members
};

class CDialog : public QDialog {
public:
    explicit CDialog(const velmora::DialogTemplate& dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Builds the controls and runs OnInitDialog, once, without showing the dialog.
    bool Create();
    // Create() when needed, then the modal loop; returns IDOK, IDCANCEL or another end code.
    int DoModal();
    void EndDialog(int result);

    // The control with this identifier; nullptr when there is none.
    QWidget* GetDlgItem(int id) const;
    // Controls in template order: their template entries and widgets.
    const std::vector<std::pair<const velmora::ControlTemplate*, QWidget*>>& Controls() const { return m_controls; }
    bool UpdateData(bool saveAndValidate = true);
    // A message box owned by this dialog; an empty caption means the application title.
    int MessageBox(const std::string& text, const std::string& caption = {});
    // Large (big) or small icon of the window; both end up as the window icon.
    void SetIcon(const QIcon& icon, bool big);
    CMenu* GetSystemMenu(bool revert);

    // What a control or the system menu sends; also the way to reach a hidden control.
    void SendCommand(int id, velmora::Notification code);
    void SendSysCommand(unsigned id, std::intptr_t lParam);
    // The context menu built from the system menu's items, not yet shown. An item sends
    // its command through SendSysCommand(id, 0).
    std::unique_ptr<QMenu> BuildSystemMenu();

    const velmora::DialogBaseUnits& BaseUnits() const { return m_baseUnits; }

    // The smallest visible group box that encloses the control; nullptr when none does.
    QWidget* GroupBoxAround(int id) const;
    // Tells screen readers what the group box around the control now holds, without moving
    // the focus: the text becomes the group's accessible description, and they are told of
    // the change.
    void AnnounceInGroupOf(int id, const std::string& text);

    void accept() override;
    void reject() override;

protected:
    virtual bool OnInitDialog();
    virtual void DoDataExchange(CDataExchange*) {}
    // A handled command returns true. The base handles IDOK and IDCANCEL.
    virtual bool OnCommand(int id, velmora::Notification code);
    // The base handles SC_CLOSE; other commands need nothing here.
    virtual void OnSysCommand(unsigned id, std::intptr_t lParam);
    virtual void OnOK();
    virtual void OnCancel();

    void keyPressEvent(QKeyEvent* event) override;
    // Watches the controls' focus (see CreateControl).
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // A control of the template, placed and set up; one function per kind makes its widget
    // (the combo box and the icon may change the area they take).
    QWidget* CreateControl(const velmora::ControlTemplate& control);
    QWidget* CreatePushButton(const velmora::ControlTemplate& control);
    QWidget* CreateComboBox(const velmora::ControlTemplate& control, QRect& geometry);
    QWidget* CreateLabel(const velmora::ControlTemplate& control);
    QWidget* CreateGroupBox(const velmora::ControlTemplate& control);
    QWidget* CreateEdit(const velmora::ControlTemplate& control);
    QWidget* CreateRadioButton(const velmora::ControlTemplate& control);
    QWidget* CreateIcon(const velmora::ControlTemplate& control, QRect& geometry);
    void LinkControls();

    const velmora::DialogTemplate& m_template;
    velmora::DialogBaseUnits m_baseUnits;
    std::vector<std::pair<const velmora::ControlTemplate*, QWidget*>> m_controls;
    std::map<int, QWidget*> m_controlsById;
    CMenu m_systemMenu;
    bool m_created = false;
};

// Data exchange of one control or value (see CDataExchange for the direction).
class CComboBox;
class CEdit;
void DDX_Control(CDataExchange* pDX, int id, CComboBox& control);
void DDX_Control(CDataExchange* pDX, int id, CEdit& control);
// The index of the checked radio button of the group starting at firstId (-1: none).
void DDX_Radio(CDataExchange* pDX, int firstId, int& value);
// The text of an edit, UTF-8.
void DDX_Text(CDataExchange* pDX, int id, std::string& value);

namespace velmora {
// All the icon images in a resource directory (PNG files of several sizes).
QIcon LoadIconSet(const QString& resourceDir);
}  // namespace velmora
