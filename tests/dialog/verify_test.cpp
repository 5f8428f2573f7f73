// The 验证 button, through the real input and the real button.
#include "DialogHarness.h"

#include "velmora/app/Resource.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

namespace {

// Differs from every expected result, so a field that was not written, or one that was wrongly
// cleared, shows up.
const std::vector<std::string> Before = {"旧号码", "旧籍贯", "旧性别", "旧生日"};

struct VerifyCase {
    const char* name;
    std::string typed;
    std::string message;               // empty: valid
    std::vector<std::string> fields;   // number, place, sex, birthday when valid
};

// Length is counted in double-byte text: fifteen full-width digits make 30 bytes and fail on
// length, while nine Chinese characters make 18, pass that check and fail later. The check
// character is tested before the region, so a number wrong in both gets the general error. A
// missing region file has a message of its own for 18 digits, but not for 15. Sex follows the 17th
// digit of 18, or the last of 15: odd is male, even is female.
const VerifyCase Cases[] = {
    {"Valid18", "11010519491231002X", "", {"11010519491231002X", "北京 市辖区 朝阳区", "女", "1949年12月31日"}},
    {"Valid18Male", "110105194912310038", "", {"110105194912310038", "北京 市辖区 朝阳区", "男", "1949年12月31日"}},
    {"TrimmedBlanks", "  11010519491231002X   ", "", {"11010519491231002X", "北京 市辖区 朝阳区", "女", "1949年12月31日"}},
    {"TrimmedTabsAndBreaks", "\t\r\n11010519491231002X\f\v", "", {"11010519491231002X", "北京 市辖区 朝阳区", "女", "1949年12月31日"}},
    {"LeapDay", "110105200002290013", "", {"110105200002290013", "北京 市辖区 朝阳区", "男", "2000年02月29日"}},
    {"CountyMissing", "110199199001011232", "", {"110199199001011232", "北京 市辖区", "男", "1990年01月01日"}},
    {"Valid15", "110105491231002", "", {"110105491231002", "北京 市辖区 朝阳区", "女", "1949年12月31日"}},
    {"Valid15Male", "110228491231003", "", {"110228491231003", "北京 县 密云县", "男", "1949年12月31日"}},
    {"Empty", "", "位数不对哦!", {}},
    {"OnlyBlanks", "     ", "位数不对哦!", {}},
    {"Length14", "11010519491231", "位数不对哦!", {}},
    {"Length16", "1101051949123100", "位数不对哦!", {}},
    {"Length17", "11010519491231002", "位数不对哦!", {}},
    {"Length19", "11010519491231002X1", "位数不对哦!", {}},
    {"FullWidthDigits", "１１０１０５４９１２３１００２", "位数不对哦!", {}},  // 30 bytes
    {"WrongCheck", "110105194912310021", "错误的身份证号", {}},
    {"LowerCaseX", "11010519491231002x", "错误的身份证号", {}},
    {"NineDoubleByteCharacters", "一二三四五六七八九", "错误的身份证号", {}},
    {"LetterInBody18", "1101051949123100A2", "错误的身份证号", {}},   // check arithmetic matches
    {"LetterInBody15", "11010549123100A", "错误的身份证号", {}},
    {"Month13", "110105194913310013", "错误的身份证号", {}},        // right check character
    {"NoLeapDay18", "110105194902290010", "错误的身份证号", {}},
    {"NoLeapDay15", "110105490229001", "错误的身份证号", {}},
    {"Day00", "110105491200001", "错误的身份证号", {}},
    {"WrongCheckBeatsMissingRegion", "120101198001010011", "错误的身份证号", {}},
    {"RegionFileMissing18", "120101198001010012", "找不到相关地址信息", {}},
    {"RegionFileMissing15", "120101800101001", "错误的身份证号", {}},
    {"UnknownProvince18", "990101198001010014", "找不到相关地址信息", {}},
};

void PrintTo(const VerifyCase& c, std::ostream* out) { *out << c.name; }

class VerifyTest : public DialogTest, public ::testing::WithParamInterface<VerifyCase> {};

TEST_P(VerifyTest, TypedNumberGivesFieldsOrOneMessage)
{
    const VerifyCase& c = GetParam();
    // Filled before the click, so that success has to replace all four fields and failure has to
    // leave them as they were.
    SetFields(Before);
    TypeInput(c.typed);
    Click(IDC_VERIFY);

    if (c.message.empty()) {
        // The streamed text is evaluated only when the check fails, that is, when there is a box,
        // so front() is not called on an empty list.
        EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        EXPECT_EQ(Fields(), c.fields);
    } else {
        // More than one message is an error too, and the ASSERT keeps the index below within the
        // list.
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_EQ(boxes.boxes[0].caption, "青石行者KOV温馨提示");
        EXPECT_EQ(boxes.boxes[0].owner, dialog.get());
        EXPECT_EQ(Fields(), Before);  // a failure writes and clears nothing
    }
    // The input keeps what was typed; the member holds the trimmed text.
    EXPECT_EQ(Edit(IDC_INPUT)->text().toStdString(), c.typed);
    EXPECT_EQ(dialog->m_strInput, std::string(TrimWhiteSpace(c.typed)));
}

INSTANTIATE_TEST_SUITE_P(Cases, VerifyTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<VerifyCase>& test) { return test.param.name; });

TEST_F(DialogTest, VerifyLeavesRecordListsAndLengthAlone)
{
    dialog->m_comboYear.SetCurSel(5);
    // Chooses 15 digits although the number typed next has 18: verifying must neither follow this
    // choice nor change it.
    Radio(IDC_LEN15)->click();
    TypeInput("11010519491231002X");
    Click(IDC_VERIFY);
    EXPECT_EQ(dialog->m_comboYear.GetCurSel(), 5);
    EXPECT_EQ(dialog->m_comboProvince.GetCurSel(), -1);
    // The record behind the lists is separate from the verified number, so its region code stays
    // empty even after a valid result.
    EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), "");
    EXPECT_TRUE(Radio(IDC_LEN15)->isChecked());
}

TEST_F(DialogTest, SecondVerifyOverwritesTheFirst)
{
    TypeInput("110105491231002");
    Click(IDC_VERIFY);
    TypeInput("110228491231003");
    Click(IDC_VERIFY);
    // All four fields are compared, so a value left from the first number would show, except for
    // the birthday, which both numbers share.
    EXPECT_EQ(Fields(), (std::vector<std::string>{"110228491231003", "北京 县 密云县", "男", "1949年12月31日"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

}  // namespace
