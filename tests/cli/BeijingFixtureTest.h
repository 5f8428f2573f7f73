#pragma once
// idcard run in a small region directory that holds only 北京: 市辖区 with 东城区 and 朝阳区.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RunIdcard.h"
#include "support/RegionFixture.h"

class BeijingFixtureTest : public testing::Test {
protected:
    void SetUp() override { fixture.writeProvince("北京", {"1101 市辖区", "110101 东城区", "110105 朝阳区"}); }

    IdcardResult RunInFixture(const std::vector<std::string>& args, const std::string& input = {}) const
    {
        IdcardRun run;
        run.args = args;
        run.input = input;
        run.workingDir = fixture.root();
        return RunIdcard(run);
    }

    RegionFixtureDir fixture;
};
