#include "velmora/region/RegionFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "velmora/region/BlockReader.h"
#include "velmora/region/GbkCodec.h"
#include "velmora/region/LineSplitting.h"
#include "velmora/region/ProvinceTable.h"

std::string g_currentRegionFile;

std::string velmora::RegionFileIn(const std::string& dataDir, const std::string& provinceName)
{
    return dataDir + provinceName + ".kov";
}

std::string RegionFile(const std::string& provinceName)
{
    return velmora::RegionFileIn(RegionDataDir, provinceName);
}

velmora::RegionLine SplitRegionLine(std::string_view line)
{
    velmora::RegionLine result;
    const std::size_t space = line.find(' ');
    if (space == std::string_view::npos) {
        result.code.assign(line);
        return result;
    }
    result.code.assign(line.substr(0, space));
    const std::size_t nameStart = line.find_first_not_of(' ', space);
    if (nameStart != std::string_view::npos)
        result.name.assign(line.substr(nameStart));
    return result;
}

namespace velmora {

namespace {

RegionFileResult Unreadable(std::string reason)
{
    return {RegionFileState::Unreadable, std::move(reason)};
}

// What a name that cannot be opened is: missing, or there but not readable (a dangling or
// looping link, a file without read permission, ...).
RegionFileResult Classify(const std::string& path, int openError)
{
    struct stat info {};
    if ((openError == ENOENT || openError == ENOTDIR) && ::lstat(path.c_str(), &info) != 0)
        return {RegionFileState::Missing, {}};
    return Unreadable(std::strerror(openError));
}

bool IsRegular(const struct stat& info)
{
    return S_ISREG(info.st_mode);
}

constexpr char NotRegularFile[] = "not a regular file";

// Opens a regular file for reading; a FIFO, a device or a directory of that name is not
// opened at all, so that nothing can block or have side effects.
RegionFileResult OpenRegularFile(const std::string& path, int& fd)
{
    fd = -1;
    if (path.empty())
        return {RegionFileState::Missing, {}};
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return Classify(path, errno);
    if (!IsRegular(info))
        return Unreadable(NotRegularFile);
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Classify(path, errno);
    // The name may have been replaced between stat and open.
    if (::fstat(fd, &info) != 0 || !IsRegular(info)) {
        ::close(fd);
        fd = -1;
        return Unreadable(NotRegularFile);
    }
    return {RegionFileState::Read, {}};
}

// Decodes each line that is short enough and hands the named ones to the visitor.
class LineVisitor {
public:
    explicit LineVisitor(const std::function<bool(const RegionLine&)>& visit) : m_visit(visit) {}

    // True once the visitor asked to stop.
    bool operator()(std::string_view line)
    {
        if (line.size() > MaxRegionLineBytes)
            return false;
        m_decoder.Decode(line, m_decoded);
        const RegionLine split = SplitRegionLine(m_decoded);
        return !split.name.empty() && m_visit(split);
    }

private:
    const std::function<bool(const RegionLine&)>& m_visit;
    GbkDecoder m_decoder;
    std::string m_decoded;
};

// Room for a longest line with its CR LF several times over; a line that does not fit in a
// block is longer than MaxRegionLineBytes and skipped.
constexpr std::size_t RegionBlockSize = 16 * 1024;

}  // namespace

RegionFileResult ProbeRegionFile(const std::string& path)
{
    struct stat info {};
    if (path.empty())
        return {RegionFileState::Missing, {}};
    if (::stat(path.c_str(), &info) != 0)
        return Classify(path, errno);
    if (!IsRegular(info))
        return Unreadable(NotRegularFile);
    if (::access(path.c_str(), R_OK) != 0)
        return Unreadable(std::strerror(errno));
    return {RegionFileState::Read, {}};
}

// Lines without a name field (no space, only spaces after the first one, empty lines) are
// skipped by every reader: they name nothing that could be listed, chosen or shown.
RegionFileResult ReadRegionFile(const std::string& path, const std::function<bool(const RegionLine&)>& visit)
{
    int fd = -1;
    RegionFileResult result = OpenRegularFile(path, fd);
    if (fd < 0)
        return result;
    BlockReader reader(fd, RegionBlockSize);
    LineVisitor visitor(visit);
    std::string_view text;
    for (bool reading = true; reading;) {
        switch (reader.Next(text)) {
        case BlockReader::Status::Lines:
            reading = !ForEachLine(text, visitor);
            break;
        case BlockReader::Status::Overlong:
            break;
        case BlockReader::Status::End:
            reading = false;
            break;
        case BlockReader::Status::Error:
            result = Unreadable(std::strerror(reader.error()));
            reading = false;
            break;
        }
    }
    ::close(fd);
    return result;
}

void ReadRegionText(std::string_view text, const std::function<bool(const RegionLine&)>& visit)
{
    LineVisitor visitor(visit);
    ForEachLine(text, visitor);
}

bool ReadRegionLines(const std::string& path, const std::function<bool(const RegionLine&)>& visit)
{
    return ReadRegionFile(path, visit).state == RegionFileState::Read;
}

std::string LookupRegionNameIn(const std::string& dataDir, const std::string& number)
{
    const std::string provinceName = ProvinceNameOfCode(number.substr(0, 2));
    if (provinceName.empty())
        return {};
    const std::string cityCode = number.substr(0, 4);
    const std::string countyCode = number.substr(0, 6);
    std::string place = provinceName;
    const bool opened = ReadRegionLines(RegionFileIn(dataDir, provinceName), [&](const RegionLine& line) {
        if (line.code == cityCode)
            place.append(" ").append(line.name);
        if (line.code == countyCode) {
            place.append(" ").append(line.name);
            return true;
        }
        return false;
    });
    return opened ? place : std::string();
}

}  // namespace velmora

std::string LookupRegionName(const std::string& number)
{
    return velmora::LookupRegionNameIn(RegionDataDir, number);
}
