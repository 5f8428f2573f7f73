// The year, month and day lists.
#include "velmora/app/IdCardDlg.h"
#include "velmora/platform/ComboHelpers.h"
#include "velmora/generate/BirthDate.h"

using namespace velmora;

void CIdCardDlg::OnSelendokYear()
{
    m_idNumber.SetBirthYear(SelectedText(m_comboYear));
    // The months can be listed only now, because the day list that follows from them needs a
    // stored year.
    RefillList(m_comboMonth, velmora::MonthEntries());
    g_yearChosen = true;
}

void CIdCardDlg::OnSelendokMonth()
{
    // The parts of the number have a fixed width, so a chosen "3" is stored as "03".
    m_idNumber.SetBirthMonth(velmora::PadToTwoDigits(SelectedText(m_comboMonth)));
    // The year and month are read back from m_idNumber, so the month must be stored before this
    // line.
    RefillList(m_comboDay, velmora::DayEntries(m_idNumber.GetBirthYear(), m_idNumber.GetBirthMonth()));
    g_monthChosen = true;
}

void CIdCardDlg::OnSelendokDay()
{
    m_idNumber.SetBirthDay(velmora::PadToTwoDigits(SelectedText(m_comboDay)));
    m_idNumber.RandomizeSequence();   // every day choice draws a new sequence number
    g_dayChosen = true;
}
