// Where idcard finds its region data: the working directory, the installed data directory
// beside the program, or --data naming the data directory or its region folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "RunIdcard.h"
#include "support/RegionFixture.h"

namespace fs = std::filesystem;

namespace {

constexpr char Beijing[] = "11010519491231002X\tvalid\t北京 朝阳区\t女\t1949年12月31日\n";

// A copy of idcard installed under <root>/prefix with the fixture's data, and an empty
// working directory elsewhere.
class InstalledIdcard : public ::testing::Test {
protected:
    void SetUp() override
    {
        fixture.writeProvince("北京", {"110105 朝阳区"});
        fs::create_directories(prefix / "bin");
        fs::create_directories(dataDir);
        fs::create_directories(elsewhere);
        fs::copy_file(IDCARD_EXECUTABLE, prefix / "bin" / "idcard");
        fs::rename(fixture.root() / "身份证号地区头", dataDir / "身份证号地区头");
        run.program = prefix / "bin" / "idcard";
        run.workingDir = elsewhere;
        run.args = {"verify", "11010519491231002X"};
    }

    RegionFixtureDir fixture;
    fs::path prefix = fixture.root() / "prefix";
    fs::path dataDir = prefix / "share" / "velmora";
    fs::path elsewhere = fixture.root() / "elsewhere";
    IdcardRun run;
};

TEST_F(InstalledIdcard, FindsTheInstalledDataFromAnyDirectory)
{
    const IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.out, Beijing);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 0);
}

TEST_F(InstalledIdcard, WorkingDirectoryComesFirst)
{
    RegionFixtureDir other;
    other.writeProvince("北京", {"110105 别处区"});
    run.workingDir = other.root();
    EXPECT_EQ(RunIdcard(run).out, "11010519491231002X\tvalid\t北京 别处区\t女\t1949年12月31日\n");
}

TEST_F(InstalledIdcard, DataOptionTakesTheDataDirectoryOrItsRegionFolder)
{
    run.program = IDCARD_EXECUTABLE;   // the built one, which has no installed data
    for (const fs::path& given : {dataDir, dataDir / "身份证号地区头"}) {
        run.args = {"verify", "--data", given.string(), "11010519491231002X"};
        const IdcardResult result = RunIdcard(run);
        EXPECT_EQ(result.out, Beijing) << given;
        EXPECT_EQ(result.status, 0) << given;
    }
}

TEST_F(InstalledIdcard, NeitherPlaceHoldsDataIsAUsageError)
{
    fs::remove_all(dataDir);
    const IdcardResult result = RunIdcard(run);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("found neither in the working directory nor in '" + dataDir.string() + "'"),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("--data"), std::string::npos) << result.err;
}

}  // namespace
