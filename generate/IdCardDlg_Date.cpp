// The year, month and day lists.
#include "app/IdCardDlg.h"
#include "platform/ComboHelpers.h"
#include "generate/BirthDate.h"

void CIdCardDlg::OnSelendokYear()
{
    m_idNumber.SetBirthYear(SelectedText(m_comboYear));
    RefillList(m_comboMonth, MonthEntries());
    g_yearChosen = true;
}

void CIdCardDlg::OnSelendokMonth()
{
    m_idNumber.SetBirthMonth(PadToTwoDigits(SelectedText(m_comboMonth)));
    RefillList(m_comboDay, DayEntries(m_idNumber.GetBirthYear(), m_idNumber.GetBirthMonth()));
    g_monthChosen = true;
}

void CIdCardDlg::OnSelendokDay()
{
    m_idNumber.SetBirthDay(PadToTwoDigits(SelectedText(m_comboDay)));
    m_idNumber.RandomizeSequence();   // every day choice draws a new sequence number
    g_dayChosen = true;
}
