#include "velmora/app/IdCardApp.h"

#include "velmora/app/IdCardDlg.h"
#include "velmora/app/SelfCheck.h"
#include "velmora/platform/MessageBox.h"
#include "velmora/region/GbkCodec.h"

using namespace velmora;

CIdCardApp theApp;

CIdCardApp::CIdCardApp() = default;

CIdCardApp::~CIdCardApp() = default;

bool CIdCardApp::InitInstance()
{
    CIdCardDlg dialog;
    velmora::ArrangeSelfCheck(dialog);
    // Without the converter every region name would show as '?'s: say so before the dialog.
    if (const std::string problem = velmora::GbkConverterProblem(); !problem.empty())
        ShowMessageBox(nullptr, problem);
    // Whatever way the dialog ends, nothing is saved or done differently.
    dialog.DoModal();
    return false;
}
