// The 生成 and 随机生成 buttons.
#include <cstdlib>
#include <ctime>

#include "app/IdCardDlg.h"
#include "generate/NumberAssembly.h"
#include "idnumber/NumberFields.h"
#include "region/RegionFile.h"

// With a part missing, only the message appears and the choices stay, so the user can complete
// them. Past that check the selection is reset whether or not a number or place was found.
void CIdCardDlg::OnGenerate()
{
    if (!velmora::HasAllParts(m_idNumber)) {
        MessageBox(velmora::GenerateMissingMessage, velmora::GenerateMessageCaption);
        return;
    }
    UpdateData(true);   // the length choice as it is now
    const std::string number = velmora::AssembleNumber(m_idNumber, m_nLength);
    if (!number.empty()) {
        const std::string place = LookupRegionName(number);
        if (!place.empty()) {
            velmora::ResultFields fields;
            velmora::FillResultFields(number, place, fields);
            ShowResultFields(fields);
        }
    }
    ResetGeneration();
}

// Record, lists and chosen flags are cleared together, since OnRandom trusts the flags to tell
// which lists still need a draw. The province and year lists keep their entries and lose only the
// selection; the other four are emptied.
void CIdCardDlg::ResetGeneration()
{
    m_idNumber.Clear();
    m_comboProvince.SetCurSel(-1);
    m_comboCity.ResetContent();
    m_comboCounty.ResetContent();
    m_comboYear.SetCurSel(-1);
    m_comboMonth.ResetContent();
    m_comboDay.ResetContent();
    g_provinceChosen = g_cityChosen = g_countyChosen = false;
    g_yearChosen = g_monthChosen = g_dayChosen = false;
}

// Completes the selection at random and generates from it. Lists the user has already chosen from
// are left alone.
void CIdCardDlg::OnRandom()
{
    struct Step {
        CComboBox CIdCardDlg::*list;
        bool* chosen;
        void (CIdCardDlg::*handler)();
        int cascade;   // 0: province, city, county; 1: year, month, day
    };
    // The order matters: a handler stores the choice and fills the next list, as the year's does
    // for months and the month's for days, so a list is drawn from only after the one before it.
    static const Step steps[] = {
        {&CIdCardDlg::m_comboProvince, &g_provinceChosen, &CIdCardDlg::OnSelendokProvince, 0},
        {&CIdCardDlg::m_comboCity, &g_cityChosen, &CIdCardDlg::OnSelendokCity, 0},
        {&CIdCardDlg::m_comboCounty, &g_countyChosen, &CIdCardDlg::OnSelendokCounty, 0},
        {&CIdCardDlg::m_comboYear, &g_yearChosen, &CIdCardDlg::OnSelendokYear, 1},
        {&CIdCardDlg::m_comboMonth, &g_monthChosen, &CIdCardDlg::OnSelendokMonth, 1},
        {&CIdCardDlg::m_comboDay, &g_dayChosen, &CIdCardDlg::OnSelendokDay, 1},
    };
    // An empty list cannot be drawn from; it and the lists after it in its cascade stay
    // unchosen, and Generate then names what is missing.
    bool cascadeStopped[2] = {false, false};
    for (const Step& step : steps) {
        if (*step.chosen || cascadeStopped[step.cascade])
            continue;
        CComboBox& list = this->*step.list;
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        const int count = list.GetCount();
        if (count <= 0) {
            // With no cities to draw from, for example, city and county are skipped, but year,
            // month and day are still drawn.
            cascadeStopped[step.cascade] = true;
            continue;
        }
        // SetCurSel does not notify the dialog, so the handler is called by hand, as if the user
        // had picked the entry. With 12 entries the index runs from 0 to 11.
        list.SetCurSel(std::rand() % count);
        (this->*step.handler)();
    }
    OnGenerate();
}
