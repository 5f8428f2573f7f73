/*
 * Checks where the program looks for its region data, using scratch directory trees. The lookup
 * takes a working directory and the path of the executable, prefers the first, and gives nothing
 * when neither place has a region folder. Places builds both for each test, with or without that
 * folder. A directory named by the user follows a separate rule, checked through RegionFolderOf.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "velmora/region/DataDirectory.h"
#include "velmora/region/RegionFile.h"
#include "support/RegionFixture.h"

namespace fs = std::filesystem;

namespace {

// A scratch tree: <root>/work (the working directory) and an installed program
// <root>/prefix/bin/program with its data directory <root>/prefix/share/velmora.
struct Places {
    RegionFixtureDir scratch;   // only its root is used; its own region folder is removed
    // Members are initialised in the order they are declared, so scratch must stay first: the
    // three paths are built from its root.
    fs::path work = scratch.root() / "work";
    fs::path executable = scratch.root() / "prefix" / "bin" / "program";
    fs::path installed = scratch.root() / "prefix" / "share" / "velmora";

    // All the directories are made in every case, so only the region folder inside them can decide
    // a result. The executable is never created; just its path is used.
    Places(bool workHasRegions, bool installedHasRegions)
    {
        fs::remove_all(scratch.root() / RegionDataDir);
        fs::create_directories(work);
        fs::create_directories(executable.parent_path());
        fs::create_directories(installed);
        if (workHasRegions)
            fs::create_directories(work / RegionDataDir);
        if (installedHasRegions)
            fs::create_directories(installed / RegionDataDir);
    }
};

TEST(DataDirectory, InstalledPlaceIsBesideTheExecutablesDirectory)
{
    // The program's own name plays no part: its directory bin is replaced by share/velmora.
    EXPECT_EQ(velmora::InstalledDataDirectory("/opt/x/bin/Velmora"), fs::path("/opt/x/share/velmora"));
    EXPECT_EQ(velmora::InstalledDataDirectory("/usr/bin/idcard"), fs::path("/usr/share/velmora"));
}

TEST(DataDirectory, WorkingDirectoryFirstThenTheInstalledPlace)
{
    enum class Found { Work, Installed, Nothing };
    struct Case {
        const char* name;
        bool workHasRegions, installedHasRegions;
        Found found;
    };
    const Case cases[] = {
        {"both have it", true, true, Found::Work},
        {"working directory has it", true, false, Found::Work},
        {"only the installed place has it", false, true, Found::Installed},
        {"neither has it", false, false, Found::Nothing},
    };
    for (const Case& c : cases) {
        // A new tree for every row keeps a folder made for one case from deciding the next.
        const Places places(c.workHasRegions, c.installedHasRegions);
        const std::optional<fs::path> found = velmora::FindDataDirectory(places.work, places.executable);
        switch (c.found) {
        case Found::Work:
            EXPECT_EQ(found, places.work) << c.name;
            break;
        case Found::Installed:
            EXPECT_EQ(found, places.installed) << c.name;
            break;
        case Found::Nothing:
            EXPECT_EQ(found, std::nullopt) << c.name;
            break;
        }
    }
}

TEST(DataDirectory, UnknownExecutableLeavesOnlyTheWorkingDirectory)
{
    // The installed place does have regions, so an empty result can only come from the empty
    // executable path.
    const Places places(false, true);
    EXPECT_EQ(velmora::FindDataDirectory(places.work, {}), std::nullopt);
}

TEST(DataDirectory, GivenDirectoryIsTheDataDirectoryOrTheRegionFolder)
{
    // The installed directory exists without a region folder and the missing one does not exist at
    // all; both come back unchanged.
    const Places places(true, false);
    EXPECT_EQ(velmora::RegionFolderOf(places.work), places.work / RegionDataDir);
    EXPECT_EQ(velmora::RegionFolderOf(places.work / RegionDataDir), places.work / RegionDataDir);
    // Anything else is taken as it is, so that its own reader can tell what is wrong.
    EXPECT_EQ(velmora::RegionFolderOf(places.installed), places.installed);
    EXPECT_EQ(velmora::RegionFolderOf(places.work / "missing"), places.work / "missing");
}

TEST(DataDirectory, RunningExecutableIsThisTestProgram)
{
    const fs::path self = velmora::RunningExecutable();
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    // Tied to the name of the test program, so renaming that program means changing this line.
    EXPECT_EQ(self.filename(), "core_tests");
}

}  // namespace
