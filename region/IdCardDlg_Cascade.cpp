// The province, city and county lists.
#include "app/IdCardDlg.h"

void CIdCardDlg::OnSelendokProvince() {}

void CIdCardDlg::OnSelendokCity() {}

void CIdCardDlg::OnSelendokCounty() {}
