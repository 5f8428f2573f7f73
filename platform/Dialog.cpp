#include "velmora/platform/Dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "velmora/platform/ComboBox.h"
#include "velmora/platform/DropDownList.h"
#include "velmora/platform/Edit.h"

using namespace velmora;

namespace {

QString Text(const char* text) { return QString::fromUtf8(text ? text : ""); }

// A single '&' marks a mnemonic in both worlds; only labels that show it plainly differ.
QString LabelText(const ControlTemplate& control)
{
    QString text = Text(control.text);
    if (control.style & NoPrefix)
        text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return text;
}

// An automatic radio button. The arrow keys check and focus the previous or next button of
// its group, round the group, as in a Windows dialog.
class GroupRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int step = event->key() == Qt::Key_Up || event->key() == Qt::Key_Left     ? -1
                         : event->key() == Qt::Key_Down || event->key() == Qt::Key_Right ? 1
                                                                                          : 0;
        if (step == 0 || !group() || (event->modifiers() & ~Qt::KeypadModifier)) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const QList<QAbstractButton*> buttons = group()->buttons();  // template order
        const auto count = buttons.size();
        const auto self = buttons.indexOf(this);
        for (qsizetype i = 1; i < count; ++i) {
            QAbstractButton* next = buttons[((self + step * i) % count + count) % count];
            if (next->isEnabled() && !next->isHidden()) {
                next->click();
                next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                return;
            }
        }
    }
};

// A radio group that is one tab stop: Tab reaches its checked button (the first when none is
// checked), and a click or an arrow key reaches the others.
void KeepOneTabStop(QButtonGroup* group)
{
    const QList<QAbstractButton*> buttons = group->buttons();
    QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : buttons.value(0);
    for (QAbstractButton* button : buttons)
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

}  // namespace

CDialog::CDialog(const DialogTemplate& dialogTemplate, QWidget* parent)
    : QDialog(parent), m_template(dialogTemplate)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

CDialog::~CDialog() = default;

bool CDialog::Create()
{
    if (m_created)
        return true;
    m_created = true;
    setWindowTitle(Text(m_template.caption));
    setFont(ResolveDialogFont(m_template.fontFace, m_template.pointSize));
    m_baseUnits = BaseUnitsOf(font());
    setFixedSize(DialogUnitsToPixels(m_baseUnits, 0, 0, m_template.width, m_template.height).size());
    for (const ControlTemplate& control : m_template.controls) {
        QWidget* widget = CreateControl(control);
        m_controls.emplace_back(&control, widget);
        if (control.id != NoControlId)
            m_controlsById[control.id] = widget;
    }
    LinkControls();
    if (OnInitDialog()) {
        // The first visible tab stop gets the focus.
        for (const auto& [control, widget] : m_controls) {
            if ((control->style & TabStop) && !(control->style & Hidden) && widget->isEnabled()) {
                widget->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    return true;
}

QWidget* CDialog::CreateControl(const ControlTemplate& control)
{
    QRect geometry = DialogUnitsToPixels(m_baseUnits, control.x, control.y, control.width, control.height);
    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton: widget = CreatePushButton(control); break;
    case ControlKind::ComboBox: widget = CreateComboBox(control, geometry); break;
    case ControlKind::Label: widget = CreateLabel(control); break;
    case ControlKind::GroupBox: widget = CreateGroupBox(control); break;
    case ControlKind::Edit: widget = CreateEdit(control); break;
    case ControlKind::RadioButton: widget = CreateRadioButton(control); break;
    case ControlKind::Icon: widget = CreateIcon(control, geometry); break;
    }
    widget->setGeometry(geometry);
    if (control.id != NoControlId)
        widget->setObjectName(QStringLiteral("control%1").arg(control.id));
    if (control.style & TabStop)
        widget->setFocusPolicy(Qt::StrongFocus);
    else if (control.kind == ControlKind::RadioButton || control.kind == ControlKind::PushButton)
        widget->setFocusPolicy(Qt::ClickFocus);
    else if (control.kind != ControlKind::Edit && control.kind != ControlKind::ComboBox)
        widget->setFocusPolicy(Qt::NoFocus);
    if (widget->focusPolicy() != Qt::NoFocus)
        widget->installEventFilter(this);
    if (control.accessibleName)
        widget->setAccessibleName(Text(control.accessibleName));
    if (control.accessibleDescription)
        widget->setAccessibleDescription(Text(control.accessibleDescription));
    if (control.style & Hidden)
        widget->hide();
    return widget;
}

QWidget* CDialog::CreatePushButton(const ControlTemplate& control)
{
    auto* button = new QPushButton(Text(control.text), this);
    // Enter is routed by the dialog, as the dialog manager does (keyPressEvent).
    button->setAutoDefault(false);
    button->setDefault(control.style & DefaultButton);
    const int id = control.id;
    connect(button, &QPushButton::clicked, this, [this, id] { SendCommand(id, Notification::Clicked); });
    return button;
}

QWidget* CDialog::CreateComboBox(const ControlTemplate& control, QRect& geometry)
{
    auto* combo = new DropDownList(this);
    // The template height includes the opened list.
    const int closedHeight = combo->sizeHint().height();
    combo->SetListHeight(geometry.height() - closedHeight);
    // A drop-down list has no menu of its own; a right-click, the Menu key or Shift+F10
    // on it brings up the dialog's.
    combo->setContextMenuPolicy(Qt::NoContextMenu);
    combo->setProperty("sorted", bool(control.style & Sorted));
    geometry.setHeight(closedHeight);
    const int id = control.id;
    // activated: only a user's choice, and also the choice of the selected item again.
    connect(combo, &QComboBox::activated, this, [this, id] { SendCommand(id, Notification::SelEndOk); });
    return combo;
}

QWidget* CDialog::CreateLabel(const ControlTemplate& control)
{
    auto* label = new QLabel(LabelText(control), this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(control.style & WordWrap);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* CDialog::CreateGroupBox(const ControlTemplate& control)
{
    auto* group = new QGroupBox(Text(control.text), this);
    // A frame only: clicks reach the controls inside it.
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    return group;
}

QWidget* CDialog::CreateEdit(const ControlTemplate& control)
{
    auto* edit = new QLineEdit(this);
    edit->setFrame(control.style & Border);
    edit->setReadOnly(control.style & ReadOnly);
    // Without a border the text starts at the top, in line with a label beside it.
    const Qt::Alignment vertical = control.style & Border ? Qt::AlignVCenter : Qt::AlignTop;
    edit->setAlignment((control.style & CentreText ? Qt::AlignHCenter : Qt::AlignLeft) | vertical);
    if (control.style & ReadOnly) {
        // A read-only field shows the face it sits on (dialog or group box), as on Windows.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, Qt::transparent);
        edit->setPalette(palette);
    }
    return edit;
}

QWidget* CDialog::CreateRadioButton(const ControlTemplate& control)
{
    // Its button group excludes (LinkControls). Auto-exclusive all the same, since that
    // is what makes it a radio button and not a check box to assistive technology; a
    // button group overrides the exclusion among siblings.
    return new GroupRadioButton(Text(control.text), this);
}

QWidget* CDialog::CreateIcon(const ControlTemplate& control, QRect& geometry)
{
    auto* label = new QLabel(this);
    const int size = 32;  // the standard icon size; the control takes the icon's size
    label->setPixmap(LoadIconSet(Text(control.text)).pixmap(size, size));
    geometry.setSize(QSize(size, size));
    return label;
}

void CDialog::LinkControls()
{
    QWidget* previous = nullptr;
    QButtonGroup* radios = nullptr;
    bool radiosTabStop = false;
    for (const auto& [control, widget] : m_controls) {
        // Automatic radio buttons exclude each other within their group only: from a
        // control that starts a group up to the next one.
        if (control->style & Group)
            radios = nullptr;
        if (control->kind == ControlKind::RadioButton) {
            if (!radios) {
                radios = new QButtonGroup(this);
                // A tab stop on the group's first button makes the whole group one stop.
                radiosTabStop = control->style & TabStop;
                if (radiosTabStop)
                    connect(radios, &QButtonGroup::buttonToggled, this, [group = radios] { KeepOneTabStop(group); });
            }
            radios->addButton(static_cast<QRadioButton*>(widget));
            if (radiosTabStop) {
                if (previous)
                    QWidget::setTabOrder(previous, widget);
                previous = widget;
                KeepOneTabStop(radios);
                continue;
            }
        }
        if (control->style & TabStop) {
            if (previous)
                QWidget::setTabOrder(previous, widget);
            previous = widget;
        }
        if (control->kind == ControlKind::Label && control->buddy != NoControlId)
            static_cast<QLabel*>(widget)->setBuddy(GetDlgItem(control->buddy));
    }
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

int CDialog::DoModal()
{
    Create();
    return exec();
}

void CDialog::EndDialog(int result) { QDialog::done(result); }

QWidget* CDialog::GetDlgItem(int id) const
{
    const auto found = m_controlsById.find(id);
    return found == m_controlsById.end() ? nullptr : found->second;
}

bool CDialog::UpdateData(bool saveAndValidate)
{
    CDataExchange exchange{this, saveAndValidate};
    DoDataExchange(&exchange);
    return true;
}

int CDialog::MessageBox(const std::string& text, const std::string& caption)
{
    return ShowMessageBox(this, text, caption);
}

void CDialog::SetIcon(const QIcon& icon, bool big)
{
    // One window icon serves both sizes here; Qt picks the image for each use.
    if (big || windowIcon().isNull())
        setWindowIcon(icon);
}

CMenu* CDialog::GetSystemMenu(bool revert)
{
    if (revert)
        m_systemMenu = CMenu();
    return &m_systemMenu;
}

QWidget* CDialog::GroupBoxAround(int id) const
{
    const QWidget* control = GetDlgItem(id);
    if (!control)
        return nullptr;
    QWidget* around = nullptr;
    for (const auto& [entry, widget] : m_controls) {
        if (entry->kind != ControlKind::GroupBox || (entry->style & Hidden) || widget == control ||
            !widget->geometry().contains(control->geometry()))
            continue;
        const auto area = [](const QWidget* w) { return w->width() * w->height(); };
        if (!around || area(widget) < area(around))
            around = widget;
    }
    return around;
}

void CDialog::AnnounceInGroupOf(int id, const std::string& text)
{
    // Setting the description tells assistive technology of its change, every time.
    if (QWidget* group = GroupBoxAround(id))
        group->setAccessibleDescription(QString::fromStdString(text));
}

void CDialog::SendCommand(int id, Notification code) { OnCommand(id, code); }

void CDialog::SendSysCommand(unsigned id, std::intptr_t lParam) { OnSysCommand(id, lParam); }

bool CDialog::OnCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return false;
    if (id == IDOK) {
        OnOK();
        return true;
    }
    if (id == IDCANCEL) {
        OnCancel();
        return true;
    }
    return false;
}

void CDialog::OnSysCommand(unsigned id, std::intptr_t)
{
    if ((id & 0xFFF0) == SC_CLOSE)
        SendCommand(IDCANCEL, Notification::Clicked);
}

void CDialog::OnOK()
{
    UpdateData(true);
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::accept() { SendCommand(IDOK, Notification::Clicked); }

void CDialog::reject() { SendCommand(IDCANCEL, Notification::Clicked); }

void CDialog::keyPressEvent(QKeyEvent* event)
{
    const bool plain = event->modifiers() == Qt::NoModifier ||
                       (event->modifiers() == Qt::KeypadModifier && event->key() == Qt::Key_Enter);
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Enter presses the focused push button; anywhere else it is the default command.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            button->click();
            return;
        }
        int defaultId = IDOK;
        for (const auto& [control, widget] : m_controls)
            if (control->style & DefaultButton)
                defaultId = control->id;
        SendCommand(defaultId, Notification::Clicked);
        return;
    }
    if (plain && event->key() == Qt::Key_Escape) {
        SendCommand(IDCANCEL, Notification::Clicked);
        return;
    }
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // Shift+F10 asks for the context menu, as the Menu key does: the focused control's
        // own, or else the dialog's.
        QWidget* target = focusWidget() ? focusWidget() : this;
        const QPoint position = target->rect().center();
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, position, target->mapToGlobal(position));
        QApplication::sendEvent(target, &menuEvent);
        return;
    }
    event->ignore();
}

bool CDialog::eventFilter(QObject* watched, QEvent* event)
{
    // A control that a click gave the focus shows its focus frame too, as after Tab (styles
    // such as Fusion draw it only once the keyboard moved the focus): whoever clicks a radio
    // button sees where the next Enter or Space goes.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
        setAttribute(Qt::WA_KeyboardFocusChange);
    return QDialog::eventFilter(watched, event);
}

void CDialog::closeEvent(QCloseEvent* event)
{
    // The close box is the system's Close command; the command decides whether to end.
    event->ignore();
    if (isVisible())
        SendSysCommand(SC_CLOSE, 0);
}

std::unique_ptr<QMenu> CDialog::BuildSystemMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    for (const CMenu::Item& item : m_systemMenu.items()) {
        if (item.separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromStdString(item.text));
        const unsigned id = item.id;
        connect(action, &QAction::triggered, this, [this, id] { SendSysCommand(id, 0); });
    }
    return menu;
}

void CDialog::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_systemMenu.items().empty())
        return;
    const std::unique_ptr<QMenu> menu = BuildSystemMenu();
    menu->exec(event->globalPos());
}

void DDX_Control(CDataExchange* pDX, int id, CComboBox& control)
{
    if (!control.control())
        control.Attach(qobject_cast<QComboBox*>(pDX->m_pDlgWnd->GetDlgItem(id)));
}

void DDX_Control(CDataExchange* pDX, int id, CEdit& control)
{
    if (!control.control())
        control.Attach(qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id)));
}

void DDX_Radio(CDataExchange* pDX, int firstId, int& value)
{
    // The group: the radio buttons from firstId up to the next control that starts a group.
    std::vector<QRadioButton*> group;
    bool inGroup = false;
    for (const auto& [control, widget] : pDX->m_pDlgWnd->Controls()) {
        if (inGroup && (control->style & Group))
            break;
        if (control->id == firstId)
            inGroup = true;
        if (inGroup && control->kind == ControlKind::RadioButton)
            group.push_back(static_cast<QRadioButton*>(widget));
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->isChecked())
                value = static_cast<int>(i);
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        // An exclusive group would refuse to clear its checked button.
        QButtonGroup* buttons = group[i]->group();
        buttons->setExclusive(false);
        group[i]->setChecked(static_cast<int>(i) == value);
        buttons->setExclusive(true);
    }
}

void DDX_Text(CDataExchange* pDX, int id, std::string& value)
{
    auto* edit = qobject_cast<QLineEdit*>(pDX->m_pDlgWnd->GetDlgItem(id));
    if (pDX->m_bSaveAndValidate)
        value = edit->text().toStdString();
    else
        edit->setText(QString::fromStdString(value));
}

QIcon velmora::LoadIconSet(const QString& resourceDir)
{
    QIcon icon;
    const QDir dir(resourceDir);
    for (const QString& file : dir.entryList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(dir.filePath(file));
    return icon;
}
