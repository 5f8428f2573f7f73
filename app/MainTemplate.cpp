// IDD_MAIN: the main dialog. Template order is also the tab order.
#include "velmora/app/Resource.h"
#include "velmora/app/Templates.h"

namespace velmora {

namespace {

// In a sorted list an entry's position need not be the order it was added in, so the selection
// handlers go by the selected text, not by an index.
constexpr unsigned ComboStyle = Sorted | TabStop;

// The four numbers in a row are x, y, width and height in dialog units. A label's last value is
// the id of the control it describes, which keeps the two tied although they stand apart in the
// array. Moving a row changes the tab order: IDC_INIT comes first but is hidden, so the focus
// starts at IDC_PROVINCE. IDC_LEN15 opens the radio group with Group, and IDC_LEN18 must follow it
// directly without that style, or the two would no longer exclude each other and m_nLength could
// not index them.
constexpr ControlTemplate MainControls[] = {
    {IDC_INIT, ControlKind::PushButton, "初始化", 28, 162, 6, 19, Hidden | TabStop},
    {IDC_PROVINCE, ControlKind::ComboBox, "", 44, 21, 44, 160, ComboStyle},
    {IDC_CITY, ControlKind::ComboBox, "", 113, 23, 56, 158, ComboStyle},
    {IDC_COUNTY, ControlKind::ComboBox, "", 208, 24, 58, 140, ComboStyle},
    {IDC_YEAR, ControlKind::ComboBox, "", 44, 43, 44, 130, ComboStyle},
    {IDC_MONTH, ControlKind::ComboBox, "", 113, 43, 56, 131, ComboStyle},
    {IDC_DAY, ControlKind::ComboBox, "", 208, 43, 58, 110, ComboStyle},
    {IDC_GENERATE, ControlKind::PushButton, "生成", 156, 62, 36, 17, TabStop},
    {NoControlId, ControlKind::Label, "省:", 31, 25, 13, 8, Group, IDC_PROVINCE},
    {NoControlId, ControlKind::Label, "市:", 99, 25, 13, 8, Group, IDC_CITY},
    {NoControlId, ControlKind::Label, "县/区:", 183, 25, 25, 8, Group, IDC_COUNTY},
    {NoControlId, ControlKind::Label, "出生年:", 15, 47, 29, 8, Group, IDC_YEAR},
    {NoControlId, ControlKind::Label, "月:", 99, 45, 13, 8, Group, IDC_MONTH},
    {NoControlId, ControlKind::Label, "日:", 194, 45, 13, 8, Group, IDC_DAY},
    {NoControlId, ControlKind::GroupBox, "基本信息设置", 7, 6, 267, 79, StyleNone},
    {IDC_VERIFY, ControlKind::PushButton, "验证", 208, 104, 36, 17, TabStop},
    {IDC_INPUT, ControlKind::Edit, "", 83, 107, 115, 14, Border | CentreText | TabStop},
    {NoControlId, ControlKind::Label, "输入身份证号码:", 18, 109, 62, 11, Group, IDC_INPUT},
    {IDC_DIVIDER, ControlKind::PushButton, "", 7, 130, 268, 6, TabStop, NoControlId, "分隔条",
     "验证身份证号与身份信息之间的分隔条，按下没有作用"},
    {NoControlId, ControlKind::Label, "性别:", 177, 148, 26, 14, Group, IDC_OUT_SEX},
    {NoControlId, ControlKind::GroupBox, "身份信息", 7, 138, 268, 44, StyleNone},
    {NoControlId, ControlKind::Label, "生日:", 177, 162, 26, 14, Group, IDC_OUT_BIRTHDAY},
    {NoControlId, ControlKind::Label, "籍贯:", 30, 162, 22, 14, Group, IDC_OUT_PLACE},
    {NoControlId, ControlKind::GroupBox, "验证身份证号", 7, 87, 268, 42, StyleNone},
    {NoControlId, ControlKind::GroupBox, "", 48, 61, 108, 18, Hidden},
    {IDC_LEN15, ControlKind::RadioButton, "15位", 63, 67, 32, 10, Group | TabStop},
    {IDC_LEN18, ControlKind::RadioButton, "18位", 116, 67, 32, 10, StyleNone},
    {NoControlId, ControlKind::Label, "身份证号:", 15, 148, 37, 8, Group, IDC_OUT_NUMBER},
    {IDC_OUT_NUMBER, ControlKind::Edit, "", 53, 148, 103, 12, ReadOnly | TabStop},
    {IDC_OUT_SEX, ControlKind::Edit, "", 200, 148, 35, 12, ReadOnly | TabStop},
    {IDC_OUT_BIRTHDAY, ControlKind::Edit, "", 200, 162, 73, 12, ReadOnly | TabStop},
    {IDC_OUT_PLACE, ControlKind::Edit, "", 53, 162, 113, 12, ReadOnly | TabStop},
    {IDC_RANDOM, ControlKind::PushButton, "随机生成", 208, 62, 36, 17, TabStop},
    {IDC_MANUAL, ControlKind::PushButton, "使    用    说    明", 7, 182, 268, 15, TabStop},
    {IDC_SUPPORT, ControlKind::PushButton, "精    神    支    持", 7, 199, 268, 15, TabStop},
};

}  // namespace

// The size leaves a margin of 7 units around the lowest and widest rows: IDC_SUPPORT ends at 199 +
// 15 = 214 of 221 down and 7 + 268 = 275 of 282 across. A row added below it needs a greater
// height here.
const DialogTemplate MainDialogTemplate = {
    IDD_MAIN, "KOV身份证号验证生成器  --Made by 青石行者KOV", 0, 0, 282, 221, "宋体", 9, MainControls,
};

}  // namespace velmora
