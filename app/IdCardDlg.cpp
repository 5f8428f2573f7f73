#include "velmora/app/IdCardDlg.h"

#include "velmora/app/AboutDlg.h"
#include "velmora/app/Resource.h"
#include "velmora/app/Templates.h"
#include "velmora/idnumber/Calendar.h"
#include "velmora/platform/Clipboard.h"
#include "velmora/region/ProvinceTable.h"

using namespace velmora;

// The selection handlers set these, whether the user or OnRandom made the choice. OnRandom keeps
// the entry of a list whose flag is set, and ResetGeneration clears all six together with
// m_idNumber.
bool g_provinceChosen = false;
bool g_cityChosen = false;
bool g_countyChosen = false;
bool g_yearChosen = false;
bool g_monthChosen = false;
bool g_dayChosen = false;

CIdCardDlg::CIdCardDlg(QWidget* parent)
    : CDialog(MainDialogTemplate, parent), m_hIcon(LoadIconSet(QString::fromLatin1(MainIconResource)))
{
}

CIdCardDlg::~CIdCardDlg() = default;

void CIdCardDlg::DoDataExchange(CDataExchange* pDX)
{
    // UpdateData(true) in OnGenerate, OnRandom and OnVerify comes through here, which is how
    // m_nLength and m_strInput catch up with the screen.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OUT_SEX, m_editSex);
    DDX_Control(pDX, IDC_OUT_NUMBER, m_editNumber);
    DDX_Control(pDX, IDC_OUT_PLACE, m_editPlace);
    DDX_Control(pDX, IDC_OUT_BIRTHDAY, m_editBirthday);
    DDX_Control(pDX, IDC_DAY, m_comboDay);
    DDX_Control(pDX, IDC_MONTH, m_comboMonth);
    DDX_Control(pDX, IDC_YEAR, m_comboYear);
    DDX_Control(pDX, IDC_COUNTY, m_comboCounty);
    DDX_Control(pDX, IDC_PROVINCE, m_comboProvince);
    DDX_Control(pDX, IDC_CITY, m_comboCity);
    // The id named here is the first button of the group, the one with the Group style in the
    // template. m_nLength starts at 1, the 18位 button.
    DDX_Radio(pDX, IDC_LEN15, m_nLength);
    DDX_Text(pDX, IDC_INPUT, m_strInput);
}

bool CIdCardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    if (CMenu* systemMenu = GetSystemMenu(false)) {
        const std::string aboutText = LoadResourceString(IDS_ABOUTBOX);
        if (!aboutText.empty()) {
            systemMenu->AppendMenu(MF_SEPARATOR);
            systemMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, aboutText);
        }
    }

    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    for (const char* name : velmora::ProvinceListNames)
        m_comboProvince.AddString(name);
    velmora::FillProvinceTable();

    for (int year = velmora::FirstListYear; year <= velmora::LastListYear; ++year)
        m_comboYear.AddString(IntToDecimalString(year));

    AddCopyEntries();
    return true;  // the focus goes to the first visible tab stop, the province list
}

std::span<const MessageMapEntry<CIdCardDlg>> CIdCardDlg::GetMessageMap()
{
    using enum Notification;
    // Which handler answers which control's notification. The radio buttons, the divider,
    // the input and the result fields have none.
    static constexpr MessageMapEntry<CIdCardDlg> map[] = {
        {Clicked, IDC_INIT, &CIdCardDlg::OnInitButton},
        {SelEndOk, IDC_PROVINCE, &CIdCardDlg::OnSelendokProvince},
        {SelEndOk, IDC_COUNTY, &CIdCardDlg::OnSelendokCounty},
        {SelEndOk, IDC_CITY, &CIdCardDlg::OnSelendokCity},
        {SelEndOk, IDC_YEAR, &CIdCardDlg::OnSelendokYear},
        {SelEndOk, IDC_MONTH, &CIdCardDlg::OnSelendokMonth},
        {SelEndOk, IDC_DAY, &CIdCardDlg::OnSelendokDay},
        {Clicked, IDC_GENERATE, &CIdCardDlg::OnGenerate},
        {Clicked, IDC_VERIFY, &CIdCardDlg::OnVerify},
        {Clicked, IDC_RANDOM, &CIdCardDlg::OnRandom},
        {Clicked, IDC_MANUAL, &CIdCardDlg::OnManual},
        {Clicked, IDC_SUPPORT, &CIdCardDlg::OnSupport},
};
    // The map is static, so the returned span stays valid after the call.
    return map;
}

bool CIdCardDlg::OnCommand(int id, Notification code)
{
    // The base class sees only what the map did not take, such as IDOK, which leads to OnOK.
    return DispatchMessageMap(this, GetMessageMap(), id, code) || CDialog::OnCommand(id, code);
}

void CIdCardDlg::OnSysCommand(unsigned nID, std::intptr_t lParam)
{
    // The low four bits of a system command are not part of its id: 0x0012 & 0xFFF0 gives 0x0010,
    // which is IDM_ABOUTBOX.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CIdCardDlg::OnOK()
{
    // Whoever types a number and presses Enter wants it checked, not the window closed.
    QWidget* focus = focusWidget();
    if (focus == GetDlgItem(IDC_INPUT)) {
        OnVerify();
        return;
    }
    // Every choice and result stays when Enter is pressed where it has nothing to press: a
    // result just selected or copied, a length just clicked, a list just chosen from. Esc
    // and the close box still end the dialog.
    for (const int control : {IDC_OUT_NUMBER, IDC_OUT_PLACE, IDC_OUT_SEX, IDC_OUT_BIRTHDAY, IDC_LEN15, IDC_LEN18,
                              IDC_PROVINCE, IDC_CITY, IDC_COUNTY, IDC_YEAR, IDC_MONTH, IDC_DAY})
        if (focus == GetDlgItem(control))
            return;
    CDialog::OnOK();
}

void CIdCardDlg::OnInitButton()
{
    MessageBox(IntToDecimalString(2006));
}

void CIdCardDlg::ShowResultFields(const velmora::ResultFields& fields)
{
    m_editNumber.SetWindowText(fields.number);
    m_editPlace.SetWindowText(fields.place);
    m_editSex.SetWindowText(fields.sex);
    m_editBirthday.SetWindowText(fields.birthday);
    AnnounceInGroupOf(IDC_OUT_NUMBER, fields.number + "，" + fields.place + "，" + fields.sex + "，" + fields.birthday);
}

void CIdCardDlg::AddCopyEntries()
{
    const auto hasResult = [this] { return !m_editNumber.GetWindowText().empty(); };
    // The whole result as one line of four tab-separated fields, which a spreadsheet pastes
    // into four cells.
    const std::vector<EditMenuEntry> entries = {
        {CopyNumberText, [this] { SetClipboardText(m_editNumber.GetWindowText()); }, hasResult},
        {CopyResultText, [this] { SetClipboardText(ResultLine()); }, hasResult},
    };
    for (CEdit* field : {&m_editNumber, &m_editPlace, &m_editSex, &m_editBirthday})
        field->SetMenuEntries(entries);
}

std::string CIdCardDlg::ResultLine() const
{
    return m_editNumber.GetWindowText() + '\t' + m_editPlace.GetWindowText() + '\t' + m_editSex.GetWindowText() + '\t' +
           m_editBirthday.GetWindowText();
}
