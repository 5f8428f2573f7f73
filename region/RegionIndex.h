#pragma once
// The province region files, answering as LookupRegionNameIn does. A province's file is read
// on the first question about that province, so a run reads only the files it needs.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class RegionIndex {
public:
    // Told once per province file that exists but cannot be read: its path and why.
    using UnreadableReport = std::function<void(const std::string& path, const std::string& reason)>;

    RegionIndex();
    ~RegionIndex();
    RegionIndex(const RegionIndex&) = delete;
    RegionIndex& operator=(const RegionIndex&) = delete;

    // Takes the built-in provinces (Provinces) and their files in dataDir (ending in '/'), and
    // looks whether each file is there and readable; reads none of them yet. Files that are
    // there but cannot be read go to report (from whichever thread asks first, for a file
    // that fails only when read). Loading again starts over.
    void Load(const std::string& dataDir, UnreadableReport report = {});

    // The bytes of a province's region file, by its name; nothing when it has none.
    using RegionTextOf = std::function<std::optional<std::string_view>(const std::string& provinceName)>;
    // Takes the built-in provinces with region files held in memory (data built into a
    // program), read as Load's files are, on the first question about their province. The
    // texts must outlive the index.
    void LoadTexts(const RegionTextOf& textOf);

    // Exactly LookupRegionNameIn(dataDir, number) on the files found readable at the load,
    // each as it was when its province was first asked about (it is read then, once); place
    // gets the text.
    // Allocates nothing once place has room for the answer. Safe from several threads.
    void Lookup(std::string_view number, std::string& place) const;
    std::string Lookup(std::string_view number) const;

    // Whether Lookup gives a non-empty text: the province is known and its file was read.
    bool HasPlace(std::string_view number) const;

    // Whether a line of the region data has the number's first six characters as its code:
    // the county is in the data, without falling back to its city or province.
    bool HasCounty(std::string_view number) const;

    // The place of a number that begins with this 2- or 4-character prefix and whose
    // county is not in the file: the province alone, or the province and its city lines.
    // Empty when the province is unknown or has no file.
    std::string PrefixPlace(std::string_view prefix) const;

    // Number of province files found there and readable at Load.
    std::size_t OpenedFiles() const { return m_openedFiles; }

private:
    struct Province;
    struct Code;

    // Starts over with the built-in provinces, each set up by source(province).
    void LoadProvinces(const std::function<void(Province&)>& source);
    Province* FindProvince(std::string_view number) const;
    // The province once its file is read; nullptr when unknown or unreadable.
    const Province* Ready(Province* province) const;
    void Read(Province& province) const;

    std::vector<std::unique_ptr<Province>> m_provinces;
    std::array<Province*, 100> m_byDigits{};   // by a two-digit province code
    std::size_t m_openedFiles = 0;
    UnreadableReport m_report;
};

}  // namespace velmora
