#pragma once
// The main dialog: region and birth-date lists, generation, validation and the three
// small commands (About, instructions, support note).
#include <QIcon>
#include <cstdint>
#include <span>
#include <string>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/idnumber/NumberFields.h"
#include "velmora/platform/ComboBox.h"
#include "velmora/platform/Dialog.h"
#include "velmora/platform/Edit.h"

// Whether the user has chosen an entry of each list since the last generation reset.
extern bool g_provinceChosen;
extern bool g_cityChosen;
extern bool g_countyChosen;
extern bool g_yearChosen;
extern bool g_monthChosen;
extern bool g_dayChosen;

class CIdCardDlg : public CDialog {
public:
    explicit CIdCardDlg(QWidget* parent = nullptr);
    ~CIdCardDlg() override;

    // Dialog data, bound by DoDataExchange.
    CIdNumber m_idNumber;
    CEdit m_editSex;
    CEdit m_editNumber;
    CEdit m_editPlace;
    CEdit m_editBirthday;
    CComboBox m_comboDay;
    CComboBox m_comboMonth;
    CComboBox m_comboYear;
    CComboBox m_comboCounty;
    CComboBox m_comboProvince;
    CComboBox m_comboCity;
    int32_t m_nLength = 1;   // radio index of the length group: 0 is 15 digits, 1 is 18
    std::string m_strInput;  // text of IDC_INPUT, UTF-8
    QIcon m_hIcon;

protected:
    static std::span<const velmora::MessageMapEntry<CIdCardDlg>> GetMessageMap();
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    bool OnCommand(int id, velmora::Notification code) override;
    void OnSysCommand(unsigned nID, std::intptr_t lParam) override;
    // Enter outside a push button: 验证 while the number field has the focus, nothing in a
    // result field, on a radio button or on a closed list, else the end.
    void OnOK() override;

    // Message map handlers.
    void OnInitButton();
    void OnSelendokProvince();
    void OnSelendokCity();
    void OnSelendokCounty();
    void OnSelendokYear();
    void OnSelendokMonth();
    void OnSelendokDay();
    void OnGenerate();
    void OnRandom();
    void OnVerify();
    void OnManual();
    void OnSupport();

    // Writes number, place, sex and birthday into the four result fields, in that order, and
    // tells screen readers the result without moving the focus.
    void ShowResultFields(const velmora::ResultFields& fields);
    // The result fields' context menu: copy the number, or the whole result as one line.
    void AddCopyEntries();
    // Number, place, sex and birthday as the fields show them, separated by tabs.
    std::string ResultLine() const;
    // After a generation: empty record, no province or year selection, the other lists
    // empty, every selection flag cleared.
    void ResetGeneration();
};
