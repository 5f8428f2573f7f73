// The instructions and support buttons.
#include <QByteArray>
#include <QPointer>
#include <QStringDecoder>

#include "velmora/app/AboutText.h"
#include "velmora/app/IdCardDlg.h"
#include "velmora/app/ManualFile.h"
#include "velmora/platform/MessageBox.h"
#include "velmora/platform/ShellLaunch.h"
#include "velmora/platform/TextWindow.h"

using namespace velmora;

namespace {

// The instruction file of the working directory, beside the region data.
inline constexpr char ManualFileName[] = "使用说明.txt";
inline constexpr char ManualMissingText[] = "找不到使用说明文件“使用说明.txt”。";
inline constexpr char ManualNotRegularText[] = "“使用说明.txt”不是普通文件，无法显示。";
inline constexpr char ManualTooLargeText[] = "“使用说明.txt”超过 %1 KB，无法显示。";
inline constexpr char ManualUnreadableText[] = "无法读取“使用说明.txt”。";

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

// What the window shows: the file's text, or why it shows none.
QString ManualWindowText(const ManualFile& file)
{
    switch (file.state) {
    case ManualFileState::Read:
        return DecodeText(QByteArray::fromStdString(file.bytes));
    case ManualFileState::NotRegular:
        return QString::fromUtf8(ManualNotRegularText);
    case ManualFileState::TooLarge:
        return QString::fromUtf8(ManualTooLargeText).arg(MaxManualBytes / 1024);
    case ManualFileState::Missing:
    case ManualFileState::Unreadable:
        break;
    }
    return QString::fromUtf8(ManualUnreadableText);
}

// When no desktop handler opened the file: its text in a window of our own, or a message
// that it is missing.
void ShowManualHere(QWidget* owner)
{
    const ManualFile file = ReadManualFile(ManualFileName);
    if (file.state == ManualFileState::Missing) {
        ShowMessageBox(owner, ManualMissingText);
        return;
    }
    ShowTextWindow(owner, QString::fromUtf8(ManualFileName), ManualWindowText(file));
}

}  // namespace

void CIdCardDlg::OnManual()
{
    // Every press asks the desktop anew; a handler may still be starting from the last one.
    QPointer<CIdCardDlg> self(this);
    OpenWithDesktopHandler(ManualFileName, [self] {
        if (self)
            ShowManualHere(self);
    });
}

void CIdCardDlg::OnSupport()
{
    MessageBox(SupportNoteText, SupportCaption);
}
