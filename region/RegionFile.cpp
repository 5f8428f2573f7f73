#include "region/RegionFile.h"

#include <sys/stat.h>

#include <fstream>

#include "region/GbkCodec.h"
#include "region/ProvinceTable.h"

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

// Only regular files: a directory or a device named like a region file is not one.
bool IsRegularFile(const std::string& path)
{
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

// Lines without a name field (no space, only spaces after the first one, empty lines) are
// skipped by every reader: they name nothing that could be listed, chosen or shown.
bool ReadRegionLines(const std::string& path, const std::function<bool(const RegionLine&)>& visit)
{
    if (!IsRegularFile(path))
        return false;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    GbkDecoder decoder;
    std::string raw;
    std::string decoded;
    // getline keeps NUL bytes; a read error ends the loop like the end of the file.
    while (std::getline(file, raw)) {
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        decoder.Decode(raw, decoded);
        const RegionLine line = SplitRegionLine(decoded);
        if (!line.name.empty() && visit(line))
            break;
    }
    return true;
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
