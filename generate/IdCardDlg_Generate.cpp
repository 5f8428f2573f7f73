// The 生成 and 随机生成 buttons.
#include "app/IdCardDlg.h"

bool g_provinceChosen = false;
bool g_cityChosen = false;
bool g_countyChosen = false;
bool g_yearChosen = false;
bool g_monthChosen = false;
bool g_dayChosen = false;

void CIdCardDlg::OnGenerate() {}

void CIdCardDlg::OnRandom() {}
