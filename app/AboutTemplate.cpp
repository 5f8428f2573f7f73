// IDD_ABOUTBOX: the About box.
#include "velmora/app/AboutText.h"
#include "velmora/app/Resource.h"
#include "velmora/app/Templates.h"
#include "velmora/platform/MessageBox.h"

namespace velmora {

namespace {

// Only the button has an id; the icon and both labels are static. The note label ends at 40 + 171
// = 211 across and 23 + 81 = 104 down, inside the 235 by 113 box.
constexpr ControlTemplate AboutControls[] = {
    {NoControlId, ControlKind::Icon, MainIconResource, 11, 17, 21, 21, StyleNone, NoControlId, "程序图标"},
    {NoControlId, ControlKind::Label, "KOV身份证号验证生成器 1.0 版", 40, 10, 119, 8, Group | NoPrefix},
    {NoControlId, ControlKind::Label, AboutNoteText, 40, 23, 171, 81, Group | WordWrap},
    {IDOK, ControlKind::PushButton, "确定", 178, 7, 50, 14, DefaultButton | Group | TabStop},
};

}  // namespace

const DialogTemplate AboutDialogTemplate = {
    IDD_ABOUTBOX, "关于 KOV身份证号验证生成器", 0, 0, 235, 113, "宋体", 9, AboutControls,
};

}  // namespace velmora
