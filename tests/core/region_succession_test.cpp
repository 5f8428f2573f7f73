// The committed history table's codes from the curated collection, the successors of former
// codes, and the plausibility check of a holder's number.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/ProvinceTable.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/validate/Plausibility.h"
#include "velmora/validate/RegionRules.h"

#ifndef VELMORA_SOURCE_DIR
#error "VELMORA_SOURCE_DIR must name the repository root"
#endif

using namespace velmora;

namespace {

std::string NumberOf(const std::string& code, const std::string& birth)
{
    std::string number = code + birth + "001";
    return number + CheckCharOf(number);
}

// The committed region data and history table, loaded once.
class CommittedHistory : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        FillProvinceTable();
        const std::string root = VELMORA_SOURCE_DIR;
        index = new RegionIndex;
        index->Load(root + "/身份证号地区头/");
        history = new RegionHistory;
        std::string error;
        ASSERT_TRUE(history->Load(root + "/" + RegionHistoryFileName, error)) << error;
        rules = new RegionRules(*index, {history, {}});
    }
    static void TearDownTestSuite()
    {
        delete rules;
        delete history;
        delete index;
    }
    static RegionIndex* index;
    static RegionHistory* history;
    static RegionRules* rules;
};
RegionIndex* CommittedHistory::index = nullptr;
RegionHistory* CommittedHistory::history = nullptr;
RegionRules* CommittedHistory::rules = nullptr;

struct MissingCode {
    const char* code;
    int32_t first;
    int32_t last;
    const char* place;
};

// Codes the official lists left out and the curated collection carries: each a former code,
// placed and spanned as the collection has it (first and last edition, December of each year).
TEST_F(CommittedHistory, CodesTheOfficialListsLeftOutAreKnown)
{
    const MissingCode cases[] = {
        {"441282", 199312, 199312, "广东省 肇庆市 罗定市"},
        {"140511", 198512, 199512, "山西省 晋城市 郊区"},
        {"320212", 198712, 199912, "江苏省 无锡市 马山区"},
        {"460037", 198812, 200012, "海南省 西沙群岛"},
        {"460038", 198812, 200012, "海南省 南沙群岛"},
        {"460039", 198812, 200012, "海南省 中沙群岛的岛礁及其海域"},
        // a sample of the rest
        {"130107", 199212, CurrentRevision, "河北省 石家庄市 井陉矿区"},
        {"230726", 201912, CurrentRevision, "黑龙江省 伊春市 南岔县"},
    };
    for (const MissingCode& c : cases) {
        const auto spans = history->Spans(c.code);
        ASSERT_FALSE(spans.empty()) << c.code;
        EXPECT_EQ(spans.back().first, c.first) << c.code;
        EXPECT_EQ(spans.back().last, c.last) << c.code;
        EXPECT_EQ(SpanPlace(spans.back()), c.place) << c.code;
        std::string place;
        const RegionStatus status = rules->Place(NumberOf(c.code, "19900101"), place);
        EXPECT_EQ(status, c.last == CurrentRevision ? RegionStatus::Current : RegionStatus::Former) << c.code;
    }
}

struct SuccessorCase {
    const char* what;
    const char* code;
    const char* successors;   // "code place; ..."
};

TEST_F(CommittedHistory, SuccessorsFollowChainsToTodaysCodes)
{
    const SuccessorCase cases[] = {
        {"merged", "110103", "110101 北京 市辖区 东城区"},
        {"split", "450106", "450105 广西 南宁市 江南区; 450107 广西 南宁市 西乡塘区"},
        {"part moved earlier, rest renamed", "130124", "130108 河北 石家庄市 裕华区; 130111 河北 石家庄市 栾城区"},
        {"renumbered", "441282", "445381 广东 云浮市 罗定市"},
        // 362324 became 361124 in 2000, which is 铅山县 today
        {"renumbered with its prefecture", "362324", "361124 江西 上饶市 铅山县"},
        // 132102: a code only the civil-affairs lists carry (their early numbering of 邯郸市)
        {"not in the curated collection", "132102", ""},
        {"current", "110101", ""},
    };
    for (const SuccessorCase& c : cases)
        EXPECT_EQ(rules->SuccessorsText(NumberOf(c.code, "19800101")), c.successors) << c.what;
}

// Every successor named in the table is placed, and a chain never ends at a former code that
// the collection says went on.
TEST_F(CommittedHistory, EverySuccessorIsPlaced)
{
    std::size_t withSuccessors = 0;
    for (const std::string& code : history->Codes()) {
        const auto spans = history->Spans(code);
        ForEachSuccessor(spans.back(), [&](std::string_view successor) {
            std::string place;
            rules->SuccessorPlace(successor, place);
            EXPECT_FALSE(place.empty()) << code << " -> " << successor;
            const auto next = history->Spans(successor);
            EXPECT_TRUE(next.empty() || next.back().successors.empty()) << code << " -> " << successor;
        });
        if (!spans.back().successors.empty())
            ++withSuccessors;
    }
    EXPECT_GT(withSuccessors, 3000u);
}

struct PlausibleCase {
    const char* what;
    std::string number;
    CivilDate today;
    VerifyReason reason;
    std::string message;
};

// 110103 was last listed in the edition of December 2009: a holder born in 2010 may carry it,
// one born in 2011 not. A code created after the birth is no reason (110101 for a birth in
// 1949: numbers were first given to people of every age).
TEST_F(CommittedHistory, PlausibleAroundTheBoundaryYear)
{
    const CivilDate day{2027, 1, 2};
    const PlausibleCase cases[] = {
        {"year before the boundary", NumberOf("110103", "20091231"), day, VerifyReason::None, ""},
        {"boundary year, first day", NumberOf("110103", "20100101"), day, VerifyReason::None, ""},
        {"boundary year, last day", NumberOf("110103", "20101231"), day, VerifyReason::None, ""},
        {"year after the boundary", NumberOf("110103", "20110101"), day, VerifyReason::Region,
         "地区码110103最后见于2009年的区划，至迟2010年停用，早于出生年份2011"},
        {"15 characters", "110103800101001", day, VerifyReason::None, ""},
        {"code created after the birth", NumberOf("110101", "19491231"), day, VerifyReason::None, ""},
        {"current code, born today", NumberOf("110101", "20270102"), day, VerifyReason::None, ""},
        {"current code, born tomorrow", NumberOf("110101", "20270103"), day, VerifyReason::Date,
         "出生日期2027年01月03日晚于2027年01月02日"},
        {"former code, born after the day", NumberOf("110103", "20100101"), CivilDate{2009, 12, 31},
         VerifyReason::Date, "出生日期2010年01月01日晚于2009年12月31日"},
        {"code without a history", NumberOf("119999", "20300101"), CivilDate{2040, 1, 1}, VerifyReason::None, ""},
    };
    for (const PlausibleCase& c : cases) {
        std::string message;
        const Verdict verdict = CheckPlausible(c.number, *rules, c.today, message);
        EXPECT_EQ(verdict.reason, c.reason) << c.what;
        EXPECT_EQ(verdict.message ? std::string(verdict.message) : std::string(), c.message) << c.what;
    }
}

}  // namespace
