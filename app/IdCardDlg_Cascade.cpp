// The province, city and county lists.
#include "velmora/app/IdCardDlg.h"
#include "velmora/platform/ComboHelpers.h"
#include "velmora/region/RegionCascade.h"
#include "velmora/region/RegionFile.h"

using namespace velmora;

void CIdCardDlg::OnSelendokProvince()
{
    g_currentRegionFile = RegionFile(SelectedText(m_comboProvince));
    RefillList(m_comboCity, velmora::ReadCityNames(g_currentRegionFile));
    g_provinceChosen = true;
}

void CIdCardDlg::OnSelendokCity()
{
    RefillList(m_comboCounty, velmora::ReadCountyNames(g_currentRegionFile, SelectedText(m_comboCity)));
    g_cityChosen = true;
}

void CIdCardDlg::OnSelendokCounty()
{
    // A county name can stand under two cities of one province: the selected city's wins.
    const std::optional<std::string> code =
        velmora::FindCountyCode(g_currentRegionFile, SelectedText(m_comboCounty), SelectedText(m_comboCity));
    if (code)
        m_idNumber.SetRegionCode(*code);
    g_countyChosen = true;
}
