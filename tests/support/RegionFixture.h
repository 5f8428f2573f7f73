#pragma once
// A temporary working directory holding a region directory of small GBK files.
#include <filesystem>
#include <string>
#include <vector>

class RegionFixtureDir {
public:
    RegionFixtureDir();
    ~RegionFixtureDir();
    RegionFixtureDir(const RegionFixtureDir&) = delete;
    RegionFixtureDir& operator=(const RegionFixtureDir&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // The region directory inside root(), ending in '/'.
    std::string dataDir() const;
    // Writes <root>/身份证号地区头/<province>.kov: the UTF-8 lines encoded as GBK, each
    // followed by lineEnd.
    std::string writeProvince(const std::string& province, const std::vector<std::string>& lines,
                              const std::string& lineEnd = "\n") const;
    // Writes raw bytes as the province's file.
    std::string writeProvinceBytes(const std::string& province, const std::string& bytes) const;

private:
    std::filesystem::path m_root;
};

// Changes into a directory for the life of the object.
class ScopedWorkingDir {
public:
    explicit ScopedWorkingDir(const std::filesystem::path& dir);
    ~ScopedWorkingDir();

private:
    std::filesystem::path m_previous;
};
