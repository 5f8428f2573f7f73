#include "app/IdCardApp.h"

#include "app/IdCardDlg.h"
#include "app/SelfCheck.h"

CIdCardApp theApp;

CIdCardApp::CIdCardApp() = default;

CIdCardApp::~CIdCardApp() = default;

bool CIdCardApp::InitInstance()
{
    CIdCardDlg dialog;
    velmora::ArrangeSelfCheck(dialog);
    // Whatever way the dialog ends, nothing is saved or done differently.
    dialog.DoModal();
    return false;
}
