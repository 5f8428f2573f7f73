// The instructions and support buttons.
#include "app/AboutText.h"
#include "app/IdCardDlg.h"
#include "platform/ShellLaunch.h"

// The instruction file of the working directory, beside the region data.
inline constexpr char ManualFile[] = "使用说明.txt";

void CIdCardDlg::OnManual()
{
    // Every press starts a new editor; whether it started is not our concern.
    OpenWithDesktopHandler(ManualFile);
}

void CIdCardDlg::OnSupport()
{
    MessageBox(SupportNoteText, SupportCaption);
}
