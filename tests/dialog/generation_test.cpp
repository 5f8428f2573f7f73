// The region cascade, the birth-date lists, 生成 and 随机生成 on the real dialog.
#include <QTest>
#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#include "DialogHarness.h"
#include "ListItems.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/idnumber/HolderAge.h"
#include "velmora/idnumber/RandomDraw.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "support/RegionDataCounts.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

namespace {

// The six flags are globals that outlive a dialog. Each says whether its list has reported a
// choice since the last reset.
bool* const Flags[] = {&g_provinceChosen, &g_cityChosen, &g_countyChosen, &g_yearChosen, &g_monthChosen, &g_dayChosen};

class GenerationTest : public DialogTest {
protected:
    // The flags and the current file are cleared first because an earlier test in the same process
    // may have left them set. The base SetUp comes last, since it opens the dialog; it also writes
    // 北京 with lines of its own.
    void SetUp() override
    {
        for (bool* flag : Flags)
            *flag = false;
        g_currentRegionFile.clear();
        // Every province gets one city and one county, so that any random pick generates.
        for (const ProvinceEntry& province : Provinces)
            regions.writeProvince(province.name, {std::string(province.code) + "01 一市",
                                                  std::string(province.code) + "0101 一县"});
        // 鼓楼区 exists in both cities, as 320106 and as 320302, so the county name alone does not
        // settle the code.
        regions.writeProvince("江苏", {"3201 南京市", "320102 玄武区", "320106 鼓楼区",
                                       "3203 徐州市", "320302 鼓楼区", "320303 云龙区"});
        // 130199 stands before any city line and so belongs to no city. 河北 has a 鼓楼区 too, which
        // lets a name left over from 江苏 be found here.
        regions.writeProvince("河北", {"130199 早县", "1301 石家庄市", "130102 长安区", "130105 鼓楼区",
                                       "1302 唐山市", "130202 路南区"});
        DialogTest::SetUp();
    }

    // The order matters: choosing a year fills the month list, and choosing a month fills the day
    // list. In another order the text might not be in its list yet.
    void ChooseDate(const std::string& year, const std::string& month, const std::string& day)
    {
        Choose(IDC_YEAR, year);
        Choose(IDC_MONTH, month);
        Choose(IDC_DAY, day);
    }

    // The state after a successful generation: provinces and the years 1950 to 2049 stay listed
    // with nothing selected, the dependent lists are empty, and flags and stored number parts are
    // cleared.
    void ExpectResetState()
    {
        EXPECT_EQ(dialog->m_comboProvince.GetCurSel(), -1);
        EXPECT_EQ(dialog->m_comboProvince.GetCount(), 32);
        EXPECT_EQ(dialog->m_comboYear.GetCurSel(), -1);
        EXPECT_EQ(dialog->m_comboYear.GetCount(), 100);
        for (const CComboBox* list : {&dialog->m_comboCity, &dialog->m_comboCounty, &dialog->m_comboMonth, &dialog->m_comboDay})
            EXPECT_EQ(list->GetCount(), 0);
        for (bool* flag : Flags)
            EXPECT_FALSE(*flag);
        // The joined text is empty only if both parts are.
        EXPECT_EQ(dialog->m_idNumber.GetRegionCode() + dialog->m_idNumber.GetBirthYear(), "");
        EXPECT_EQ(dialog->m_idNumber.GetSequence(), 0);
    }
};

TEST_F(GenerationTest, ProvinceListsItsCitiesAndCityItsCounties)
{
    Choose(IDC_PROVINCE, "江苏");
    EXPECT_TRUE(g_provinceChosen);
    EXPECT_EQ(g_currentRegionFile, RegionFile("江苏"));
    EXPECT_EQ(ListItems(dialog->m_comboCity), (std::vector<std::string>{"南京市", "徐州市"}));
    // Filling a list selects nothing in it, so the city still counts as not chosen.
    EXPECT_EQ(dialog->m_comboCity.GetCurSel(), -1);
    EXPECT_FALSE(g_cityChosen);

    Choose(IDC_CITY, "徐州市");
    EXPECT_TRUE(g_cityChosen);
    EXPECT_EQ(ListItems(dialog->m_comboCounty), (std::vector<std::string>{"鼓楼区", "云龙区"}));   // pinyin order

    Choose(IDC_PROVINCE, "河北");
    Choose(IDC_CITY, "石家庄市");
    // The county line before its city line is not listed.
    EXPECT_EQ(ListItems(dialog->m_comboCounty), (std::vector<std::string>{"鼓楼区", "长安区"}));
    EXPECT_TRUE(boxes.boxes.empty());
}

// The same county name is looked up under two cities in turn: 鼓楼区 gives 320302 under 徐州市 and
// 320106 under 南京市. Going back to 徐州市 shows that the last city chosen counts.
TEST_F(GenerationTest, CountyCodeComesFromTheSelectedCity)
{
    const struct {
        std::string city, county, code;
    } cases[] = {{"徐州市", "鼓楼区", "320302"}, {"南京市", "鼓楼区", "320106"}, {"徐州市", "云龙区", "320303"}};
    Choose(IDC_PROVINCE, "江苏");
    for (const auto& c : cases) {
        Choose(IDC_CITY, c.city);
        Choose(IDC_COUNTY, c.county);
        EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), c.code) << c.city << c.county;
        EXPECT_TRUE(g_countyChosen);
    }
}

// A county choice searches the file of the current province, whatever the list still shows. The
// stored code changes only when the name is found there.
TEST_F(GenerationTest, CountyLeftFromAnotherProvinceIsSearchedInTheNewFile)
{
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_CITY, "徐州市");
    Choose(IDC_COUNTY, "鼓楼区");
    Choose(IDC_PROVINCE, "河北");   // the county list keeps 徐州's counties
    EXPECT_EQ(ListItems(dialog->m_comboCounty), (std::vector<std::string>{"鼓楼区", "云龙区"}));
    EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), "320302");

    Choose(IDC_COUNTY, "云龙区");    // not in 河北: the code stays
    EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), "320302");
    Choose(IDC_COUNTY, "鼓楼区");    // in 河北, no city selected there: its first line of that name
    EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), "130105");
}

TEST_F(GenerationTest, MissingRegionFileLeavesListsEmptyWithoutMessage)
{
    std::filesystem::remove(RegionFileIn(regions.dataDir(), "天津"));
    // 江苏 goes first so that the city list has entries, which the choice of 天津 must then remove.
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_PROVINCE, "天津");
    EXPECT_EQ(dialog->m_comboCity.GetCount(), 0);
    EXPECT_TRUE(g_provinceChosen);
    EXPECT_EQ(g_currentRegionFile, RegionFile("天津"));
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(GenerationTest, MonthAndDayListsFollowTheCalendar)
{
    // 2000 is a leap year as a multiple of 400 and 1952 as a multiple of 4, while 1999 is not one;
    // April and December cover the months of 30 and 31 days.
    const struct {
        std::string year, month, padded;
        int days;
    } cases[] = {{"2000", "2", "02", 29}, {"1952", "2", "02", 29}, {"1999", "2", "02", 28},
                 {"1999", "4", "04", 30}, {"2049", "12", "12", 31}};
    for (const auto& c : cases) {
        Choose(IDC_YEAR, c.year);
        // The list sorts its entries as text, so 10, 11 and 12 come before 2.
        EXPECT_EQ(ListItems(dialog->m_comboMonth),
                  (std::vector<std::string>{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
        Choose(IDC_MONTH, c.month);
        EXPECT_EQ(dialog->m_comboDay.GetCount(), c.days) << c.year << "-" << c.month;
        // The list shows the month without a zero, but the stored part has two digits, as the
        // number needs.
        EXPECT_EQ(dialog->m_idNumber.GetBirthMonth(), c.padded);
    }
    EXPECT_EQ(ListItems(dialog->m_comboDay).at(1), "10");   // text order: 1, 10, 11, ...

    Choose(IDC_DAY, "7");
    EXPECT_EQ(dialog->m_idNumber.GetBirthDay(), "07");
    // After a day is chosen the sequence lies between 100 and 999. It has three digits without
    // padding, which the tests below rely on when they append it with to_string.
    EXPECT_GE(dialog->m_idNumber.GetSequence(), 100);
    EXPECT_LE(dialog->m_idNumber.GetSequence(), 999);
    // Day 31 is on offer because the last case in the table left December selected.
    Choose(IDC_DAY, "31");
    EXPECT_EQ(dialog->m_idNumber.GetBirthDay(), "31");
    EXPECT_TRUE(g_yearChosen && g_monthChosen && g_dayChosen);
}

TEST_F(GenerationTest, LaterYearKeepsTheChosenMonthAndDay)
{
    ChooseDate("2000", "2", "29");
    Choose(IDC_YEAR, "1999");
    // Choosing a year fills the month list afresh, which drops its selection, while the stored
    // month and day stay. The parts then spell 1999-02-29, a date that does not exist and that
    // Generate has to refuse.
    EXPECT_EQ(dialog->m_comboMonth.GetCurSel(), -1);
    EXPECT_EQ(dialog->m_idNumber.GetBirthYear() + dialog->m_idNumber.GetBirthMonth() + dialog->m_idNumber.GetBirthDay(),
              "19990229");
    EXPECT_TRUE(g_monthChosen && g_dayChosen);
}

TEST_F(GenerationTest, MonthChoiceWithoutSelectionLeavesTheDayListEmpty)
{
    Choose(IDC_YEAR, "1990");
    dialog->m_comboMonth.SetCurSel(-1);
    emit Combo(IDC_MONTH)->activated(-1);
    EXPECT_EQ(dialog->m_idNumber.GetBirthMonth(), "");
    EXPECT_EQ(dialog->m_comboDay.GetCount(), 0);
    // The flag records that the list reported a choice, not that a month was stored.
    EXPECT_TRUE(g_monthChosen);
}

TEST_F(GenerationTest, GenerateBothFormsAndReset)
{
    // The second round chooses everything anew, as the first one ends with a reset.
    for (const bool longForm : {true, false}) {
        Choose(IDC_PROVINCE, "江苏");
        Choose(IDC_CITY, "徐州市");
        Choose(IDC_COUNTY, "鼓楼区");
        ChooseDate("1990", "3", "7");
        // The sequence must be read before the click, because a successful generation sets it back
        // to 0.
        const std::string sequence = std::to_string(dialog->m_idNumber.GetSequence());
        QTest::mouseClick(Radio(longForm ? IDC_LEN18 : IDC_LEN15), Qt::LeftButton);
        Click(IDC_GENERATE);

        // The long form is 320302 1990 0307 and the sequence, 17 digits, with a check character
        // after them. The short form drops the 19 and the check character and has 15 digits.
        const std::string body = "320302" + std::string(longForm ? "1990" : "90") + "0307" + sequence;
        const std::string number = longForm ? body + CheckCharOf(body) : body;
        const char sexDigit = sequence.back();
        // The last digit of the sequence gives the sex: odd is 男, even is 女.
        EXPECT_EQ(Fields(), (std::vector<std::string>{number, "江苏 徐州市 鼓楼区", (sexDigit - '0') % 2 ? "男" : "女",
                                                      "1990年03月07日"}));
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_TRUE(VerifyNumber(number).valid());   // the working directory holds the fixture
        ExpectResetState();
    }
}

// Generate refuses what cannot be a right number, says why and keeps every choice: a date
// that does not exist (the lists keep month and day when the year or month changes), and
// 15 digits for a year outside the 1900s (the two-digit year reads 19YY).
struct RefusalCase {
    const char* name;
    // One list may appear twice: a later year or month is chosen after the day to leave a stored
    // date that does not exist.
    std::vector<std::pair<int, std::string>> choices;   // in order
    // The id of the radio button to click, not a number of digits.
    int length;
    const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class GenerateRefusalTest : public GenerationTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(GenerateRefusalTest, ShowsTheReasonAndKeepsTheChoices)
{
    const RefusalCase& c = GetParam();
    // Made-up contents, so that any write to the result fields shows.
    SetFields({"a", "b", "c", "d"});
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_CITY, "南京市");
    Choose(IDC_COUNTY, "玄武区");
    for (const auto& [id, text] : c.choices)
        Choose(id, text);
    QTest::mouseClick(Radio(c.length), Qt::LeftButton);
    // Date and sequence are noted before the clicks to compare with afterwards. A refusal must not
    // draw a new sequence either.
    const std::string date = dialog->m_idNumber.GetBirthYear() + dialog->m_idNumber.GetBirthMonth() +
                             dialog->m_idNumber.GetBirthDay();
    const int sequence = dialog->m_idNumber.GetSequence();
    // The second button starts from the same state as the first only because a refusal changes
    // nothing.
    for (const int button : {IDC_GENERATE, IDC_RANDOM}) {   // Random with everything chosen is Generate
        boxes.boxes.clear();
        Click(button);
        ASSERT_EQ(boxes.boxes.size(), 1u) << button;
        EXPECT_EQ(boxes.boxes[0].text, c.message);
        EXPECT_EQ(boxes.boxes[0].caption, "青石行者KOV温馨提醒");
        EXPECT_EQ(boxes.boxes[0].owner, dialog.get());
        EXPECT_EQ(Fields(), (std::vector<std::string>{"a", "b", "c", "d"}));
        EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), "320102");
        EXPECT_EQ(dialog->m_idNumber.GetBirthYear() + dialog->m_idNumber.GetBirthMonth() +
                      dialog->m_idNumber.GetBirthDay(), date);
        EXPECT_EQ(dialog->m_idNumber.GetSequence(), sequence);
        EXPECT_EQ(dialog->m_comboProvince.GetLBText(dialog->m_comboProvince.GetCurSel()), "江苏");
        EXPECT_EQ(dialog->m_comboCounty.GetLBText(dialog->m_comboCounty.GetCurSel()), "玄武区");
        EXPECT_NE(dialog->m_comboYear.GetCurSel(), -1);
        for (bool* flag : Flags)
            EXPECT_TRUE(*flag);
    }
}

// For April31 the day is picked while January is shown, then the month moves to April and the 31
// stays stored; 1990 fits 15 digits, so the date is the only reason to refuse. With 15 digits 2008
// would be written 08 and read as 1908, and 2000 is the first year past the limit.
INSTANTIATE_TEST_SUITE_P(Cases, GenerateRefusalTest, ::testing::Values(
    RefusalCase{"February29InAYearThatIsNotLeap",
                {{IDC_YEAR, "2000"}, {IDC_MONTH, "2"}, {IDC_DAY, "29"}, {IDC_YEAR, "1999"}}, IDC_LEN18,
                "1999年02月29日不存在，请重新选择日!"},
    RefusalCase{"April31",
                {{IDC_YEAR, "1990"}, {IDC_MONTH, "1"}, {IDC_DAY, "31"}, {IDC_MONTH, "4"}}, IDC_LEN15,
                "1990年04月31日不存在，请重新选择日!"},
    RefusalCase{"FifteenDigitsFor2008", {{IDC_YEAR, "2008"}, {IDC_MONTH, "12"}, {IDC_DAY, "1"}}, IDC_LEN15,
                "15位身份证号只能表示1900年至1999年出生的人，请改选18位或重新选择出生年!"},
    RefusalCase{"FifteenDigitsFor2000", {{IDC_YEAR, "2000"}, {IDC_MONTH, "1"}, {IDC_DAY, "1"}}, IDC_LEN15,
                "15位身份证号只能表示1900年至1999年出生的人，请改选18位或重新选择出生年!"}),
    [](const ::testing::TestParamInfo<RefusalCase>& test) { return test.param.name; });

// The accepted side of the same limits: 2008 is fine with 18 digits, and 1999 is the last year
// that 15 digits can express.
TEST_F(GenerationTest, EighteenDigitsFor2008AndFifteenFor1999AreGenerated)
{
    for (const auto& [year, length, size] : {std::tuple{"2008", IDC_LEN18, 18u}, std::tuple{"1999", IDC_LEN15, 15u}}) {
        Choose(IDC_PROVINCE, "江苏");
        Choose(IDC_CITY, "南京市");
        Choose(IDC_COUNTY, "玄武区");
        ChooseDate(year, "12", "1");
        QTest::mouseClick(Radio(length), Qt::LeftButton);
        Click(IDC_GENERATE);
        EXPECT_TRUE(boxes.boxes.empty());
        EXPECT_EQ(Fields()[0].size(), size);
        EXPECT_EQ(Fields()[3], std::string(year) + "年12月01日");
        ExpectResetState();
    }
}

TEST_F(GenerationTest, MissingPartShowsTheMessageAndChangesNothing)
{
    SetFields({"a", "b", "c", "d"});
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_CITY, "南京市");
    Choose(IDC_COUNTY, "玄武区");
    Choose(IDC_YEAR, "1990");
    // March fills the day list with 31 days, but none is chosen, so the day is the one missing
    // part.
    Choose(IDC_MONTH, "3");
    Click(IDC_GENERATE);

    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "青石行者KOV温馨提醒");
    EXPECT_EQ(boxes.boxes[0].text, "请填写完整的基本信息以进行生成。否则请按\"随机生成\"按进行随机生成!");
    EXPECT_EQ(boxes.boxes[0].owner, dialog.get());
    EXPECT_EQ(Fields(), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(dialog->m_comboProvince.GetLBText(dialog->m_comboProvince.GetCurSel()), "江苏");
    EXPECT_EQ(dialog->m_comboDay.GetCount(), 31);
    EXPECT_EQ(dialog->m_idNumber.GetRegionCode(), "320102");
    EXPECT_TRUE(g_provinceChosen && g_cityChosen && g_countyChosen && g_yearChosen && g_monthChosen);
    EXPECT_FALSE(g_dayChosen);
}

// The first click succeeds and resets all choices, so the second finds nothing chosen.
TEST_F(GenerationTest, SecondGenerateWithoutNewChoicesShowsTheMessage)
{
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_CITY, "南京市");
    Choose(IDC_COUNTY, "玄武区");
    ChooseDate("1990", "3", "7");
    Click(IDC_GENERATE);
    EXPECT_TRUE(boxes.boxes.empty());
    Click(IDC_GENERATE);
    EXPECT_EQ(boxes.boxes.size(), 1u);
}

TEST_F(GenerationTest, EmptyPlaceWritesNothingButResets)
{
    SetFields({"a", "b", "c", "d"});
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_CITY, "南京市");
    Choose(IDC_COUNTY, "玄武区");
    ChooseDate("1990", "3", "7");
    // The region code is already stored, but the place text can no longer be found without the
    // file. Generate then leaves the result fields alone and still resets, with no message.
    std::filesystem::remove(RegionFileIn(regions.dataDir(), "江苏"));
    Click(IDC_GENERATE);
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(Fields(), (std::vector<std::string>{"a", "b", "c", "d"}));
    ExpectResetState();
}

TEST_F(GenerationTest, RandomWithNothingChosenGeneratesAValidNumber)
{
    Click(IDC_RANDOM);
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string number = Fields()[0];
    // 18 digits is the length a new dialog starts with.
    ASSERT_EQ(number.size(), 18u);
    const VerifyResult verdict = VerifyNumber(number);
    EXPECT_TRUE(verdict.valid()) << number;
    // VerifyNumber finds the place from the number by itself, so this ties the drawn code to the
    // names shown.
    EXPECT_EQ(verdict.fields.place, Fields()[1]);
    ExpectResetState();
}

TEST_F(GenerationTest, RandomKeepsWhatWasChosen)
{
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_YEAR, "1990");
    Click(IDC_RANDOM);
    EXPECT_TRUE(boxes.boxes.empty());
    const std::string number = Fields()[0];
    // 32 is the code of 江苏; in an 18-digit number the year takes the four characters from index 6.
    EXPECT_EQ(number.substr(0, 2), "32");
    EXPECT_EQ(number.substr(6, 4), "1990");
    EXPECT_TRUE(VerifyNumber(number).valid()) << number;
}

TEST_F(GenerationTest, RandomWithEverythingChosenIsGenerate)
{
    Choose(IDC_PROVINCE, "江苏");
    Choose(IDC_CITY, "徐州市");
    Choose(IDC_COUNTY, "云龙区");
    ChooseDate("1990", "3", "7");
    const std::string sequence = std::to_string(dialog->m_idNumber.GetSequence());
    Click(IDC_RANDOM);
    // Region, date and sequence make 6 + 8 + 3 = 17 characters; the check character after them is
    // left out of the comparison.
    EXPECT_EQ(Fields()[0].substr(0, 17), "32030319900307" + sequence);
}

TEST_F(GenerationTest, RandomStopsAtAnEmptyListAndReportsTheMissingPart)
{
    // Without its file 天津 offers no cities, so neither a city nor a county can be drawn and the
    // number stays incomplete.
    std::filesystem::remove(RegionFileIn(regions.dataDir(), "天津"));
    Choose(IDC_PROVINCE, "天津");
    Click(IDC_RANDOM);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].caption, "青石行者KOV温馨提醒");
    EXPECT_FALSE(g_cityChosen);
    EXPECT_FALSE(g_countyChosen);
    EXPECT_TRUE(g_yearChosen && g_monthChosen && g_dayChosen);   // the date cascade was drawn
}

// A region directory of 32 provinces with three cities of four counties each.
void WriteEvenRegions(const RegionFixtureDir& regions)
{
    // For province code 32 the lines run from 3201 市1 and 320101 县1 to 320304 县4. The names repeat
    // in every city and province, so only the code tells the counties apart. This makes 32 * 12 =
    // 384 counties in all.
    for (const ProvinceEntry& province : Provinces) {
        std::vector<std::string> lines;
        for (int city = 1; city <= 3; ++city) {
            const std::string cityCode = std::string(province.code) + "0" + std::to_string(city);
            lines.push_back(cityCode + " 市" + std::to_string(city));
            for (int county = 1; county <= 4; ++county)
                lines.push_back(cityCode + "0" + std::to_string(county) + " 县" + std::to_string(county));
        }
        regions.writeProvince(province.name, lines);
    }
}

// Every pick is a draw of its own: many clicks reach every province, both sexes, every
// month, day and year, nearly every county, and two clicks in a row differ.
TEST_F(GenerationTest, RandomReachesEveryPartOfTheLists)
{
    // The files must be replaced before the first click, so that every draw sees the even data.
    WriteEvenRegions(regions);
    // A fixed seed makes the draws repeatable, so the bounds below do not fail by chance from one
    // run to the next.
    velmora::SeedProcessRandom(20261215);
    std::set<std::string> provinces, counties, numbers, years, months, days, sexes;
    std::map<std::string, std::set<std::string>> sexAndParityByProvince;   // not tied to the province
    std::string previous;
    int repeatsInARow = 0;
    const int clicks = 3000;
    for (int i = 0; i < clicks; ++i) {
        Button(IDC_RANDOM)->click();
        const std::vector<std::string> fields = Fields();
        const std::string& number = fields[0];
        ASSERT_EQ(number.size(), 18u);
        ASSERT_TRUE(VerifyNumber(number).valid()) << number;
        provinces.insert(number.substr(0, 2));
        counties.insert(number.substr(0, 6));
        years.insert(number.substr(6, 4));
        months.insert(number.substr(10, 2));
        days.insert(number.substr(12, 2));
        sexes.insert(fields[2]);
        // number[9] is the last digit of the year. The code of '0' is even, so the character is
        // odd exactly when the digit is. Two sexes and two parities give four combinations, and
        // each province must show them all.
        sexAndParityByProvince[number.substr(0, 2)].insert(fields[2] + (number[9] % 2 ? "odd" : "even"));
        numbers.insert(number);
        // previous starts empty, so the first number can never count as a repeat.
        repeatsInARow += number == previous;
        previous = number;
    }
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(provinces.size(), 32u);
    // Integer arithmetic gives 384 * 95 / 100 = 364, leaving room for a few counties that were
    // never drawn.
    EXPECT_GE(counties.size(), 32u * 12 * 95 / 100);   // about 99.7 % expected
    // The first year is 1950 and the current year counts too, hence the + 1.
    EXPECT_EQ(years.size(), static_cast<std::size_t>(Today().year - 1950 + 1));   // none after this year
    EXPECT_EQ(months.size(), 12u);
    EXPECT_EQ(days.size(), 31u);
    EXPECT_EQ(sexes, (std::set<std::string>{"男", "女"}));
    for (const auto& [province, seen] : sexAndParityByProvince)
        EXPECT_EQ(seen.size(), 4u) << province;
    // Up to five clicks may repeat an earlier number, as long as no two in a row are equal.
    EXPECT_GE(numbers.size(), static_cast<std::size_t>(clicks - 5));
    EXPECT_EQ(repeatsInARow, 0);
}

// Nobody is born in the future: with no year chosen, a drawn birth date is today at the latest.
TEST_F(GenerationTest, RandomWithNoYearChosenNeverGivesABirthDateAfterToday)
{
    velmora::SeedProcessRandom(2033);
    CivilDate latest;
    for (int i = 0; i < 1000; ++i) {
        Button(IDC_RANDOM)->click();
        // The streamed text is evaluated only when the assertion fails, so front() is never called
        // on an empty vector.
        ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        const std::optional<CivilDate> birth = BirthDateOf(Fields()[0]);
        ASSERT_TRUE(birth) << Fields()[0];
        // Only the latest date is kept: if that one is not after today, no other is.
        latest = std::max(latest, *birth);
    }
    const CivilDate today = Today();   // after the draws: a midnight passed meanwhile changes nothing
    EXPECT_LE(latest, today) << IsoDateText(latest);
    // One year of slack keeps the test from depending on whether the current year itself was
    // drawn.
    EXPECT_GE(latest.year, today.year - 1);   // the last years are still drawn
}

// A year chosen by hand stays the user's choice, also a later one, with any month and day.
TEST_F(GenerationTest, RandomKeepsALaterYearChosenByHand)
{
    velmora::SeedProcessRandom(2046);
    std::set<std::string> months;
    for (int i = 0; i < 200; ++i) {
        // The year is chosen again each time because every successful click resets the lists.
        Choose(IDC_YEAR, "2046");
        Button(IDC_RANDOM)->click();
        ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        ASSERT_EQ(Fields()[0].substr(6, 4), "2046");
        months.insert(Fields()[0].substr(10, 2));
    }
    // All twelve months must turn up, so the limit of today's date does not apply to a year the
    // user chose.
    EXPECT_EQ(months.size(), 12u);
}

TEST_F(GenerationTest, RandomWithFifteenDigitsDrawsYearsOfTheNineteenHundredsOnly)
{
    velmora::SeedProcessRandom(15);
    // Set once before the loop: the reset after a generation leaves the length as it is, which the
    // size check confirms on each click.
    QTest::mouseClick(Radio(IDC_LEN15), Qt::LeftButton);
    std::set<std::string> years;
    for (int i = 0; i < 1000; ++i) {
        Button(IDC_RANDOM)->click();
        ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        ASSERT_EQ(Fields()[0].size(), 15u);
        // The birthday field is used because the 15-digit number holds only two digits of the
        // year.
        years.insert(Fields()[3].substr(0, 4));
    }
    // A set is sorted, so its ends are the earliest and latest year; 1950 to 1999 makes 50 years,
    // each of them drawn.
    EXPECT_EQ(*years.begin(), "1950");
    EXPECT_EQ(*years.rbegin(), "1999");
    EXPECT_EQ(years.size(), 50u);
}

// Random keeps the chosen 2008 and draws the rest, and the check for 15 digits then refuses the
// result. No reset follows, so the drawn parts count as chosen from then on.
TEST_F(GenerationTest, RandomWithFifteenDigitsAndALaterYearChosenRefusesAsGenerate)
{
    QTest::mouseClick(Radio(IDC_LEN15), Qt::LeftButton);
    Choose(IDC_YEAR, "2008");
    Click(IDC_RANDOM);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, "15位身份证号只能表示1900年至1999年出生的人，请改选18位或重新选择出生年!");
    EXPECT_EQ(dialog->m_idNumber.GetBirthYear(), "2008");
    EXPECT_EQ(dialog->m_idNumber.GetRegionCode().size(), 6u);   // the drawn choices stay
    for (bool* flag : Flags)
        EXPECT_TRUE(*flag);
}

// The day list can still be that of an earlier year or month; Random draws only days that
// exist in the stored year and month.
TEST_F(GenerationTest, RandomNeverDrawsADateThatDoesNotExist)
{
    velmora::SeedProcessRandom(229);
    for (int i = 0; i < 200; ++i) {
        Choose(IDC_YEAR, "2000");
        Choose(IDC_MONTH, "2");
        Choose(IDC_YEAR, "1999");     // month 02 stays, and the day list keeps its 29 days
        ASSERT_EQ(dialog->m_comboDay.GetCount(), 29);
        Button(IDC_RANDOM)->click();
        ASSERT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
        const std::string birthday = Fields()[3];
        // The text is cut before 月, which leaves the year and month: the draw must keep both and
        // pick only the day.
        ASSERT_EQ(birthday.substr(0, birthday.find("月")), "1999年02");
        // February 1999 has 28 days, so the 29 still in the list must never be drawn.
        ASSERT_LE(std::stoi(Fields()[0].substr(12, 2)), 28) << Fields()[0];
    }
}

// Every county of the committed data, chosen by hand and generated in both lengths, gives a
// number that 验证 accepts with the same place, sex and birthday.
TEST_F(GenerationTest, EveryCountyOfTheRealDataGeneratesAValidNumber)
{
    workingDir.reset();
    // Region files are found through the working directory, so the open dialog reads the committed
    // data from here on.
    workingDir.emplace(VELMORA_SOURCE_DIR);
    int generated = 0;
    for (const ProvinceEntry& province : Provinces) {
        std::string city;
        std::vector<std::pair<std::string, RegionLine>> counties;   // city name, county line
        // A four-digit code is a city line, and the county lines after it belong to that city
        // until the next one. The callback returns false each time so that the file is read to its
        // end.
        ReadRegionLines(RegionFile(province.name), [&](const RegionLine& line) {
            if (line.code.size() == 4)
                city = line.name;
            else
                counties.emplace_back(city, line);
            return false;
        });
        for (const auto& [cityName, county] : counties) {
            for (const bool longForm : {true, false}) {
                const int i = generated++;
                // The running number spreads the dates: 18 digits covers years up to 2049, while
                // 15 digits must stay within 1950 to 1999.
                const std::string year = std::to_string(longForm ? 1950 + i % 100 : 1950 + i % 50);
                const std::string month = std::to_string(1 + i % 12);
                // Days stop at 28, so the date exists in every month. With i = 130, a long number
                // gets 1980, month 11 and day 19.
                const std::string day = std::to_string(1 + i % 28);
                Choose(IDC_PROVINCE, province.name);
                Choose(IDC_CITY, cityName);
                Choose(IDC_COUNTY, county.name);
                ChooseDate(year, month, day);
                QTest::mouseClick(Radio(longForm ? IDC_LEN18 : IDC_LEN15), Qt::LeftButton);
                Click(IDC_GENERATE);
                const std::vector<std::string> generatedFields = Fields();
                // Comparing with the code of the line itself shows that the right county was
                // taken, not another one of the same name.
                ASSERT_EQ(generatedFields[0].substr(0, 6), county.code) << province.name << cityName << county.name;
                ASSERT_EQ(generatedFields[0].size(), longForm ? 18u : 15u);

                // The generated values are saved above and the fields emptied, so the comparison
                // below can succeed only if 验证 fills them in again.
                SetFields({"", "", "", ""});
                TypeInput(generatedFields[0]);
                Click(IDC_VERIFY);
                ASSERT_TRUE(boxes.boxes.empty()) << generatedFields[0] << " " << boxes.boxes.front().text;
                ASSERT_EQ(Fields(), generatedFields);
                EXPECT_EQ(generatedFields[1], std::string(province.name) + " " + cityName + " " + county.name);
            }
        }
    }
    // Each county is generated twice, once per length. The total is checked against a separate
    // count, so counties skipped while reading would be noticed.
    EXPECT_EQ(static_cast<std::size_t>(generated), 2 * RegionDataCount("counties"));
}

}  // namespace
