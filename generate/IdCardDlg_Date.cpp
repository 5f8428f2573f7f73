// The year, month and day lists.
#include "app/IdCardDlg.h"

void CIdCardDlg::OnSelendokYear() {}

void CIdCardDlg::OnSelendokMonth() {}

void CIdCardDlg::OnSelendokDay() {}
