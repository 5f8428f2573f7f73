#pragma once
// The county-level codes of every edition of the region code list, with the names each code
// carried, up to the current region files: the table region-history/counties.tsv beside the
// region directory.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// Where the table lies in a data directory: beside the region directory.
inline constexpr char RegionHistoryFileName[] = "region-history/counties.tsv";

// The table that belongs to a region directory (ending in '/' or not): the file
// RegionHistoryFileName in the directory that holds it.
std::string RegionHistoryFileBeside(const std::string& regionDir);

// Limits of the table, a few times the real one (about 420 KB and 7,050 lines): a larger file
// or a longer table is refused before it costs time or memory in proportion.
inline constexpr std::size_t MaxRegionHistoryBytes = 2 * 1024 * 1024;
inline constexpr std::size_t MaxRegionHistoryLines = 35000;

// The line of the table's header that counts its lines (every line, this one included), its
// codes and its spans, so that a table cut short, even at a line break, is refused.
inline constexpr std::string_view RegionHistoryCountsPrefix = "# Counts: ";

// The revision of the current region files, the newest edition: "current" in the table,
// after every YYYYMM.
inline constexpr int32_t CurrentRevision = 1000000;

// A run of consecutive editions that listed a code under one name, with the province and
// prefecture names of the run's last edition (the prefecture may be empty).
struct RegionSpan {
    int32_t first = 0;   // YYYYMM of the first edition, or CurrentRevision
    int32_t last = 0;    // YYYYMM of the last edition, or CurrentRevision
    std::string_view province;
    std::string_view prefecture;
    std::string_view name;
    // On the last span of a code no longer in force: the six-digit codes its area went to,
    // as far as today, separated by single spaces; empty when none is known.
    std::string_view successors;
};

// Calls f(code) for each six-digit code of a span's successors, in order.
template <typename F>
void ForEachSuccessor(const RegionSpan& span, F&& f)
{
    for (std::size_t at = 0; at + 6 <= span.successors.size(); at += 7)
        f(span.successors.substr(at, 6));
}

// "province prefecture name", the prefecture left out when empty.
std::string SpanPlace(const RegionSpan& span);
void SpanPlace(const RegionSpan& span, std::string& place);

class RegionHistory {
public:
    RegionHistory() = default;
    // The spans point into the text the object holds.
    RegionHistory(const RegionHistory&) = delete;
    RegionHistory& operator=(const RegionHistory&) = delete;

    // Reads the table; false with a message when it cannot be read (not a regular file, larger
    // than MaxRegionHistoryBytes, a read error) or Parse refuses it. The message does not name
    // the file: the caller does, escaped as it shows paths. A FIFO, device or directory is
    // not opened, and the file is opened without blocking. Loading again replaces what was
    // loaded; a table that failed to load is left empty.
    bool Load(const std::string& path, std::string& error);
    // The same from the table's text; a message naming the line of a malformed one, or saying
    // that the table does not hold what its counts line counts (or has no such line).
    bool Parse(std::string text, std::string& error);

    // The spans of the code at the start of text (six digits), oldest first; empty when no
    // edition listed it.
    std::span<const RegionSpan> Spans(std::string_view text) const;

    // Every code of the table, in order.
    std::vector<std::string> Codes() const;

private:
    bool ParseLines(std::string text, std::string& error);

    std::string m_text;
    std::vector<uint32_t> m_codes;        // sorted
    std::vector<uint32_t> m_firstSpan{0};  // per code, its first index into m_spans; one more at the end
    std::vector<RegionSpan> m_spans;
};

}  // namespace velmora
