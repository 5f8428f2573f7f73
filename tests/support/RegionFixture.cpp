/*
 * Builds a throwaway region directory under the system's temporary path, fills it with province
 * files and deletes it with the object. The working directory is switched separately, for one
 * scope, and belongs to the whole process.
 */
#include "support/RegionFixture.h"

#include <fstream>
#include <random>

#include "velmora/region/RegionFile.h"
#include "support/GbkEncode.h"

using namespace velmora;

namespace fs = std::filesystem;

RegionFixtureDir::RegionFixtureDir()
{
    std::random_device random;
    m_root = fs::temp_directory_path() / ("velmora-test-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(m_root / fs::u8path(RegionDataDir));
}

RegionFixtureDir::~RegionFixtureDir()
{
    std::error_code ignored;
    // Without the owner's permissions on the root, for instance after a test took them away,
    // remove_all could not empty it. The error code keeps both calls from throwing in a
    // destructor.
    fs::permissions(m_root, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(m_root, ignored);
}

std::string RegionFixtureDir::dataDir() const
{
    return (m_root / fs::u8path(RegionDataDir)).string();
}

std::string RegionFixtureDir::writeProvinceBytes(const std::string& province, const std::string& bytes) const
{
    const std::string path = RegionFileIn(dataDir(), province);
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

std::string RegionFixtureDir::writeProvince(const std::string& province, const std::vector<std::string>& lines,
                                            const std::string& lineEnd) const
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += EncodeGbk(line) + lineEnd;
    return writeProvinceBytes(province, bytes);
}

ScopedWorkingDir::ScopedWorkingDir(const fs::path& dir) : m_previous(fs::current_path())
{
    fs::current_path(dir);
}

ScopedWorkingDir::~ScopedWorkingDir()
{
    std::error_code ignored;
    fs::current_path(m_previous, ignored);
}
