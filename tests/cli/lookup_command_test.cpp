// idcard lookup: the place a number beginning with a code gets, or "not found".
#include <gtest/gtest.h>

#include "RunIdcard.h"
#include "support/RegionFixture.h"

namespace {

struct LookupCase {
    std::vector<std::string> codes;
    std::string out;
    int status;
};

TEST(LookupCommand, RealRegionData)
{
    const LookupCase cases[] = {
        {{"110105"}, "110105\t北京 市辖区 朝阳区\n", 0},
        {{"320302", "320106"}, "320302\t江苏 徐州市 鼓楼区\n320106\t江苏 南京市 鼓楼区\n", 0},
        {{"710000"}, "710000\t台湾 台湾省 台湾省\n", 0},
        {{"1101", "11", "52"}, "1101\t北京 市辖区\n11\t北京\n52\t贵州\n", 0},
        {{"110199"}, "110199\t北京 市辖区\n", 0},        // county not in the file
        {{"810000", "110105"}, "810000\tnot found\n110105\t北京 市辖区 朝阳区\n", 1},
        {{"99"}, "99\tnot found\n", 1},
        {{"--json", "110105", "81"}, "{\"code\":\"110105\",\"place\":\"北京 市辖区 朝阳区\"}\n"
                                     "{\"code\":\"81\",\"found\":false}\n", 1},
    };
    for (const LookupCase& c : cases) {
        std::vector<std::string> args = {"lookup"};
        args.insert(args.end(), c.codes.begin(), c.codes.end());
        const IdcardResult result = RunIdcard(args);
        EXPECT_EQ(result.out, c.out) << c.codes[0];
        EXPECT_EQ(result.status, c.status) << c.codes[0];
    }
}

TEST(LookupCommand, FixtureAndMissingFiles)
{
    RegionFixtureDir fixture;
    // A county before its city line: the city is not seen.
    fixture.writeProvince("河北", {"130102 长安区", "1301 石家庄市", "1302 唐山市", "130202 路南区"});
    IdcardRun run;
    run.args = {"lookup", "130102", "130202", "1301", "110101"};
    run.workingDir = fixture.root();
    const IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.out, "130102\t河北 长安区\n130202\t河北 唐山市 路南区\n1301\t河北 石家庄市\n110101\tnot found\n");
    EXPECT_EQ(result.status, 1);

    run.workingDir = fixture.root() / "身份证号地区头";   // no region directory inside it
    EXPECT_EQ(RunIdcard(run).status, 2);
}

}  // namespace
