// The 验证 button: check the typed number and show what it encodes.
#include "velmora/app/IdCardDlg.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

void CIdCardDlg::OnVerify()
{
    UpdateData(true);
    // The trimmed text is what is checked; the input keeps showing what was typed.
    m_strInput = std::string(velmora::TrimWhiteSpace(m_strInput));
    const velmora::VerifyResult result = velmora::VerifyNumber(m_strInput);
    if (!result.valid()) {
        MessageBox(result.message, velmora::VerifyMessageCaption);
        return;
    }
    ShowResultFields(result.fields);
}
