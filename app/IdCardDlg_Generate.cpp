// The 生成 and 随机生成 buttons.
#include <functional>

#include "velmora/app/IdCardDlg.h"
#include "velmora/generate/GenerateRefusal.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/generate/RandomPick.h"
#include "velmora/idnumber/HolderAge.h"
#include "velmora/idnumber/NumberFields.h"
#include "velmora/platform/ComboHelpers.h"
#include "velmora/region/RegionFile.h"

using namespace velmora;

void CIdCardDlg::OnGenerate()
{
    if (!velmora::HasAllParts(m_idNumber)) {
        MessageBox(velmora::GenerateMissingMessage, velmora::GenerateMessageCaption);
        return;
    }
    UpdateData(true);   // the length choice as it is now
    // A date that does not exist, or a year that 15 digits cannot carry: say so and keep
    // every choice, as for a missing part.
    if (const std::string refusal = velmora::GenerateRefusal(m_idNumber, m_nLength); !refusal.empty()) {
        MessageBox(refusal, velmora::GenerateMessageCaption);
        return;
    }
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

void CIdCardDlg::OnRandom()
{
    UpdateData(true);   // the length choice decides which years may be drawn
    // A drawn year gives a birth date up to today: nobody is born in the future. A year
    // chosen by hand stays the user's choice, with whatever month and day.
    const bool drawsYear = !g_yearChosen;
    const velmora::CivilDate today = velmora::Today();
    const auto upToToday = [&](const std::string& month, const std::string& day) {
        return !drawsYear || velmora::MayDrawUpTo(today, m_idNumber.GetBirthYear(), month, day);
    };
    using MayDraw = std::function<bool(const std::string&)>;
    const MayDraw anyEntry = [](const std::string&) { return true; };
    const MayDraw drawnYear = [&](const std::string& year) {
        return velmora::MayDrawYear(year, m_nLength) && velmora::MayDrawUpTo(today, year);
    };
    const MayDraw drawnMonth = [&](const std::string& month) { return upToToday(month, {}); };
    const MayDraw existingDay = [&](const std::string& day) {
        return velmora::MayDrawDay(day, m_idNumber.GetBirthYear(), m_idNumber.GetBirthMonth()) &&
               upToToday(m_idNumber.GetBirthMonth(), day);
    };
    struct Step {
        CComboBox CIdCardDlg::*list;
        bool* chosen;
        void (CIdCardDlg::*handler)();
        int cascade;   // 0: province, city, county; 1: year, month, day
        const MayDraw& mayDraw;
    };
    const Step steps[] = {
        {&CIdCardDlg::m_comboProvince, &g_provinceChosen, &CIdCardDlg::OnSelendokProvince, 0, anyEntry},
        {&CIdCardDlg::m_comboCity, &g_cityChosen, &CIdCardDlg::OnSelendokCity, 0, anyEntry},
        {&CIdCardDlg::m_comboCounty, &g_countyChosen, &CIdCardDlg::OnSelendokCounty, 0, anyEntry},
        {&CIdCardDlg::m_comboYear, &g_yearChosen, &CIdCardDlg::OnSelendokYear, 1, drawnYear},
        {&CIdCardDlg::m_comboMonth, &g_monthChosen, &CIdCardDlg::OnSelendokMonth, 1, drawnMonth},
        {&CIdCardDlg::m_comboDay, &g_dayChosen, &CIdCardDlg::OnSelendokDay, 1, existingDay},
    };
    // Every pick is a draw of its own from the run's generator. A list with nothing to
    // draw from stays unchosen with the lists after it in its cascade, and Generate then
    // names what is missing.
    bool cascadeStopped[2] = {false, false};
    for (const Step& step : steps) {
        if (*step.chosen || cascadeStopped[step.cascade])
            continue;
        CComboBox& list = this->*step.list;
        const int position = velmora::DrawEntry(ListEntries(list), step.mayDraw, velmora::ProcessRandom());
        if (position < 0) {
            cascadeStopped[step.cascade] = true;
            continue;
        }
        list.SetCurSel(position);
        (this->*step.handler)();
    }
    OnGenerate();
}
