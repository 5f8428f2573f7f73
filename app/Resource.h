#pragma once
// Resource and control identifiers.

inline constexpr int IDD_ABOUTBOX = 100;
// LoadResourceString turns this into text and answers an id it does not know with an empty string,
// never null.
inline constexpr int IDS_ABOUTBOX = 101;
inline constexpr int IDD_MAIN = 102;
inline constexpr int IDR_MAINFRAME = 128;
// The low four bits must stay zero, because OnSysCommand masks them off before comparing.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Control ids must differ within a dialog: GetDlgItem and the message map tell controls apart by
// nothing else.
inline constexpr int IDC_INIT = 1002;
inline constexpr int IDC_PROVINCE = 1003;
inline constexpr int IDC_CITY = 1004;
inline constexpr int IDC_COUNTY = 1006;
inline constexpr int IDC_YEAR = 1007;
inline constexpr int IDC_MONTH = 1008;
inline constexpr int IDC_DAY = 1009;
inline constexpr int IDC_GENERATE = 1010;
inline constexpr int IDC_RANDOM = 1011;
inline constexpr int IDC_VERIFY = 1012;
inline constexpr int IDC_INPUT = 1013;
inline constexpr int IDC_DIVIDER = 1015;
inline constexpr int IDC_LEN15 = 1021;
inline constexpr int IDC_LEN18 = 1022;
inline constexpr int IDC_OUT_NUMBER = 1024;
inline constexpr int IDC_OUT_SEX = 1025;
inline constexpr int IDC_OUT_BIRTHDAY = 1026;
inline constexpr int IDC_OUT_PLACE = 1027;
inline constexpr int IDC_MANUAL = 1028;
inline constexpr int IDC_SUPPORT = 1029;

namespace velmora {
// The Qt resource directory holding the IDR_MAINFRAME images (PNG, 16 to 128 pixels).
inline constexpr char MainIconResource[] = ":/icons/IDR_MAINFRAME";

// The string table.
const char* LoadResourceString(int id);

// The result fields' own context menu entries.
inline constexpr char CopyNumberText[] = "复制号码";
inline constexpr char CopyResultText[] = "复制全部结果";
}  // namespace velmora
