/*
 * Runs typed text through VerifyNumber and compares the reason, the message and the parsed fields
 * with expected values. The table cases share one fixture directory of region files, read by a
 * lookup callback that fills in the place. Two single tests pin down the check character, and the
 * last compares the callback form with the RegionIndex overload.
 */
#include <gtest/gtest.h>

#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionIndex.h"
#include "support/RegionFixture.h"
#include "velmora/validate/Verify.h"

using namespace velmora;

namespace {

// An empty message marks a case as valid, and only then are the fields compared, so failing rows
// leave them empty.
struct VerifyCase {
    std::string typed;
    VerifyReason reason;
    std::string message;               // empty when valid
    std::vector<std::string> fields;   // number, place, sex, birthday when valid
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// VerifyCase. Failures then show the typed text instead of raw bytes.
void PrintTo(const VerifyCase& c, std::ostream* out) { *out << '"' << c.typed << '"'; }

// The place expected for code 110102; the case with 110105 spells out its own.
const std::string Place = "北京 市辖区 西城区";

class VerifyNumberTest : public testing::TestWithParam<VerifyCase> {
protected:
    // Runs once before the first case of the suite, so all the cases read the same directory.
    static void SetUpTestSuite()
    {
        FillProvinceTable();
        fixture = new RegionFixtureDir;
        fixture->writeProvince("北京", {"1101 市辖区", "110102 西城区", "110105 朝阳区"});
    }
    static void TearDownTestSuite() { delete fixture; }
    // Static because the suite-wide set-up and tear-down have no test object to keep it in.
    static RegionFixtureDir* fixture;
};
RegionFixtureDir* VerifyNumberTest::fixture = nullptr;

TEST_P(VerifyNumberTest, VerdictAndFields)
{
    const VerifyCase& c = GetParam();
    VerifyResult result;
    // The lambda needs no capture, as fixture is static. A place left empty is how the lookup
    // reports an unknown region.
    VerifyNumber(c.typed, [](std::string_view number, std::string& place) {
        place = LookupRegionNameIn(fixture->dataDir(), std::string(number));
    }, result);
    EXPECT_EQ(result.reason, c.reason) << VerifyReasonName(result.reason);
    // The message is null for a valid number, and a std::string must not be built from null, so
    // null is turned into empty text first.
    EXPECT_EQ(result.message ? std::string(result.message) : std::string(), c.message);
    if (c.message.empty()) {
        const ResultFields& f = result.fields;
        EXPECT_EQ((std::vector<std::string>{f.number, f.place, f.sex, f.birthday}), c.fields);
    }
}

using R = VerifyReason;
// The sex follows the last digit before the check character: 002 gives 女, 003 gives 男. A 15-digit
// number has no check character and its year gets 19 in front, so 000229 means 29 February 1900,
// which did not exist. Each Chinese character counts as two towards the length: nine make 18 and
// fail as Digits, ten make 20 and fail as Length. In 110102194912000020 the check character is
// wrong too (2 would fit), so Date shows that the date is judged first.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerifyNumberTest,
    testing::Values(
        VerifyCase{" \t11010519491231002X\r\n ", R::None, "", {"11010519491231002X", "北京 市辖区 朝阳区", "女", "1949年12月31日"}},
        VerifyCase{"110102194912310020", R::None, "", {"110102194912310020", Place, "女", "1949年12月31日"}},
        VerifyCase{"110102194912310039", R::None, "", {"110102194912310039", Place, "男", "1949年12月31日"}},
        VerifyCase{"110102491231002", R::None, "", {"110102491231002", Place, "女", "1949年12月31日"}},
        VerifyCase{"110102000229123", R::Date, WrongNumberMessage, {}},             // 15 digits: 1900, no leap year
        VerifyCase{"110102200002291236", R::None, "", {"110102200002291236", Place, "男", "2000年02月29日"}},
        VerifyCase{"11010519491231002x", R::CheckChar, WrongNumberMessage, {}},
        VerifyCase{"110102194912310021", R::CheckChar, WrongNumberMessage, {}},
        VerifyCase{"", R::Length, WrongLengthMessage, {}},
        VerifyCase{"   ", R::Length, WrongLengthMessage, {}},
        VerifyCase{"11010219491231", R::Length, WrongLengthMessage, {}},
        VerifyCase{"1101021949123100", R::Length, WrongLengthMessage, {}},
        VerifyCase{"11010219491231002", R::Length, WrongLengthMessage, {}},
        VerifyCase{"11010219491231002X1", R::Length, WrongLengthMessage, {}},
        VerifyCase{"1101021949 231002X", R::Digits, WrongNumberMessage, {}},
        VerifyCase{"11010219491231A02X", R::Digits, WrongNumberMessage, {}},
        VerifyCase{"11010249123100A", R::Digits, WrongNumberMessage, {}},
        VerifyCase{"北京北京北京北京北京", R::Length, WrongLengthMessage, {}},       // 20 bytes
        VerifyCase{"身份证号码身份证号码", R::Length, WrongLengthMessage, {}},
        VerifyCase{"身份证号码身份证号", R::Digits, WrongNumberMessage, {}},         // 9 double-byte characters
        VerifyCase{"11010219491301002X", R::Date, WrongNumberMessage, {}},          // month 13
        VerifyCase{"110102194912000020", R::Date, WrongNumberMessage, {}},          // day 00
        VerifyCase{"110102199902291234", R::Date, WrongNumberMessage, {}},          // 1999 is no leap year
        VerifyCase{"110102190002291234", R::Date, WrongNumberMessage, {}},          // 1900 neither
        VerifyCase{"110102491331002", R::Date, WrongNumberMessage, {}},
        VerifyCase{"110102490431002", R::Date, WrongNumberMessage, {}},             // 31 April
        VerifyCase{"120101199001011239", R::Region, NoPlaceMessage, {}},            // no file for 天津
        VerifyCase{"810101199001011232", R::Region, NoPlaceMessage, {}},            // no such province
        VerifyCase{"120101900101123", R::Region, WrongNumberMessage, {}}));

// The weighted sum of the first 17 digits is 155, which leaves 1 modulo 11, and remainder 1 stands
// for the character 0.
TEST(VerifyNumber, WrongCheckCharacterNamesTheRightOne)
{
    VerifyResult result;
    VerifyNumber("110102194912310021", [](std::string_view, std::string& place) { place = "x"; }, result);
    EXPECT_EQ(result.reason, VerifyReason::CheckChar);
    EXPECT_EQ(result.expectedCheck, '0');
}

// Both parts are wrong here: code 810101 is unknown, and the right last character is 2, as in the
// table row. The flag proves that the lookup is not even called.
TEST(VerifyNumber, WrongCheckCharacterComesBeforeTheRegion)
{
    VerifyResult result;
    bool asked = false;
    VerifyNumber("810101199001011230", [&](std::string_view, std::string& place) { asked = true; place.clear(); }, result);
    EXPECT_EQ(result.reason, VerifyReason::CheckChar);
    EXPECT_FALSE(asked);
}

TEST(VerifyWithIndex, SameAsTheFileLookupAndNeedsNoProvinceTable)
{
    RegionFixtureDir fixture;
    fixture.writeProvince("北京", {"1101 市辖区", "110102 西城区", "110105 朝阳区"});
    ProvinceTable.clear();   // the index reads the built-in provinces
    RegionIndex index;
    index.Load(fixture.dataDir());
    // Refilled before the loop, so that only the loading of the index has to manage without the
    // table.
    FillProvinceTable();
    for (const char* typed : {"11010519491231002X", "110102491231002", "110199194912310020", "120102194912310026",
                              "11010519491231002x", "12345"}) {
        VerifyResult expected;
        VerifyNumber(typed, [&](std::string_view number, std::string& place) {
            place = LookupRegionNameIn(fixture.dataDir(), std::string(number));
        }, expected);
        const VerifyResult result = VerifyNumber(typed, index);
        EXPECT_EQ(result.reason, expected.reason) << typed;
        EXPECT_EQ(result.message, expected.message) << typed;
        EXPECT_EQ(result.fields.place, expected.fields.place) << typed;
        EXPECT_EQ(result.fields.birthday, expected.fields.birthday) << typed;
    }
}

}  // namespace
