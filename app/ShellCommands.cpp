// The instructions and support buttons.
#include <QFile>
#include <QPointer>
#include <QStringDecoder>

#include "velmora/app/AboutText.h"
#include "velmora/app/IdCardDlg.h"
#include "velmora/platform/MessageBox.h"
#include "velmora/platform/ShellLaunch.h"
#include "velmora/platform/TextWindow.h"

using namespace velmora;

namespace {

// The instruction file of the working directory, beside the region data.
inline constexpr char ManualFile[] = "使用说明.txt";
inline constexpr char ManualMissingText[] = "找不到使用说明文件“使用说明.txt”。";

// The file's text: UTF-8, or GBK as a file written on Windows is.
QString DecodeText(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    QStringDecoder gbk("GBK");
    return gbk.isValid() ? gbk(bytes) : text;
}

// When no desktop handler opened the file: its text in a window of our own, or a message
// that it is missing.
void ShowManualHere(QWidget* owner)
{
    QFile file(QString::fromUtf8(ManualFile));
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessageBox(owner, ManualMissingText);
        return;
    }
    ShowTextWindow(owner, QString::fromUtf8(ManualFile), DecodeText(file.readAll()));
}

}  // namespace

void CIdCardDlg::OnManual()
{
    // Every press asks the desktop anew; a handler may still be starting from the last one.
    QPointer<CIdCardDlg> self(this);
    OpenWithDesktopHandler(ManualFile, [self] {
        if (self)
            ShowManualHere(self);
    });
}

void CIdCardDlg::OnSupport()
{
    MessageBox(SupportNoteText, SupportCaption);
}
