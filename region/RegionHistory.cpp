/*
 * Reads the region history table into memory and answers which spans a six-digit code had. Load
 * brings the file in as one string and hands it to Parse, which runs ParseLines and empties the
 * object if that refuses the text. The spans hold views into m_text, so the text stays unchanged
 * while they are in use, and a new Load or Parse ends the life of what Spans returned. m_codes is
 * sorted, and m_firstSpan cuts m_spans into one stretch per code, which lets Spans find a code by
 * binary search.
 */
#include "velmora/region/RegionHistory.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "velmora/idnumber/Digits.h"
#include "velmora/region/LineSplitting.h"

namespace velmora {

namespace {

// Compared with the whole line, so the columns must have exactly these names in this order;
// ParseLines takes the fields in the same order.
constexpr std::string_view ColumnHeader = "code\tfirst\tlast\tprovince\tprefecture\tname\tsuccessors";
constexpr std::size_t ColumnCount = 7;

// The value of exactly six decimal digits, or -1.
int32_t SixDigits(std::string_view text)
{
    if (text.size() != 6 || !AllDigits(text))
        return -1;
    return static_cast<int32_t>(DigitsValue(text));
}

// A span's revision: six digits, or "current" for the current region files.
int32_t Revision(std::string_view text)
{
    // CurrentRevision is 1000000, above the largest six-digit value 999999, so plain integer
    // comparison puts "current" after every dated revision.
    return text == "current" ? CurrentRevision : SixDigits(text);
}

// Empty, or six-digit codes separated by single spaces.
bool WellFormedSuccessors(std::string_view text)
{
    if (text.empty())
        return true;
    // n codes and the n - 1 spaces between them take 7n - 1 characters: two codes take 13, and 13
    // + 1 divides by 7.
    if ((text.size() + 1) % 7 != 0)
        return false;
    // For 13 characters, at = 0 checks the code in 0 to 5 and the space at 6; at = 7 checks the
    // code in 7 to 12 and ends there, with no separator to look for.
    for (std::size_t at = 0; at < text.size(); at += 7)
        if (SixDigits(text.substr(at, 6)) < 0 || (at + 6 < text.size() && text[at + 6] != ' '))
            return false;
    return true;
}

// Returns the text up to the next tab and moves line past it, so successive calls walk through the
// columns.
std::string_view NextField(std::string_view& line)
{
    const std::size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    // Without a tab the rest must be set empty explicitly: npos + 1 wraps to 0, and substr would
    // hand back the same field again.
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

// The whole file into text, as the region files are read: only a regular file (a FIFO, a
// device or a directory of that name is not opened at all), opened without blocking and
// checked again after opening, in case the name was replaced in between; at most
// MaxRegionHistoryBytes.
bool ReadTableFile(const std::string& path, std::string& text, std::string& error)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "cannot be read (not a regular file)";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
        return false;
    }
    bool read = false;
    if (::fstat(fd, &info) != 0) {
        error = std::string("cannot be read (") + std::strerror(errno) + ")";
    } else if (!S_ISREG(info.st_mode)) {
        error = "cannot be read (not a regular file)";
    } else if (static_cast<std::uintmax_t>(info.st_size) > MaxRegionHistoryBytes) {
        error = "is larger than the limit of " + std::to_string(MaxRegionHistoryBytes) + " bytes (" +
                std::to_string(info.st_size) + " bytes)";
    } else {
        // One byte more than the size, to see a file that grew while it was read.
        text.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t done = 0;
        int failure = 0;
        // A read may return less than asked, so this goes on until the buffer is full or the file
        // ends. For an unchanged file of 100 bytes the buffer has 101: the last byte stays
        // unfilled and a read of 0 ends the loop.
        while (done < text.size()) {
            const ssize_t got = ::read(fd, text.data() + done, text.size() - done);
            if (got > 0)
                done += static_cast<std::size_t>(got);
            else if (got == 0)
                break;
            else if (errno != EINTR) {
                // Kept at once, since later calls may change errno before the message is built.
                failure = errno;
                break;
            }
        }
        if (failure != 0)
            error = std::string("cannot be read (") + std::strerror(failure) + ")";
        else if (done > MaxRegionHistoryBytes)
            error = "is larger than the limit of " + std::to_string(MaxRegionHistoryBytes) + " bytes";
        else
            read = true;
        // Cuts off the part of the buffer that no read filled, so no padding zero bytes reach the
        // parser.
        text.resize(done);
    }
    ::close(fd);
    if (!read)
        text.clear();
    return read;
}

// "# Counts: L lines, C codes, S spans": the three numbers, false when the line is not so.
bool ParseCounts(std::string_view line, std::size_t counts[3])
{
    // The caller has already checked that the line begins with the prefix.
    line.remove_prefix(RegionHistoryCountsPrefix.size());
    const std::string_view units[3] = {" lines, ", " codes, ", " spans"};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::size_t end = line.find(units[i]);
        const std::string_view digits = line.substr(0, end);
        // At most six digits keeps each value below 1000000. In "7 lines, 3 codes, 4 spans" the
        // first unit is found at 1, giving "7", and the next round starts at "3 codes".
        if (end == std::string_view::npos || digits.empty() || digits.size() > 6 || !AllDigits(digits))
            return false;
        counts[i] = static_cast<std::size_t>(DigitsValue(digits));
        line.remove_prefix(end + units[i].size());
    }
    return line.empty();
}

std::string CountsText(std::size_t lines, std::size_t codes, std::size_t spans)
{
    return std::to_string(lines) + " lines, " + std::to_string(codes) + " codes, " + std::to_string(spans) + " spans";
}

}  // namespace

std::string RegionHistoryFileBeside(const std::string& regionDir)
{
    std::string dir = regionDir;
    // "data/region/" becomes "data/region", then "data/" below. A lone "/" is kept, and a name
    // without any slash gives a path relative to the working directory.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    const std::size_t slash = dir.rfind('/');
    if (slash == std::string::npos)
        dir.clear();
    else
        dir.resize(slash + 1);
    return dir + RegionHistoryFileName;
}

void SpanPlace(const RegionSpan& span, std::string& place)
{
    // Replaces what place held, so a caller can use one string for many spans.
    place.assign(span.province);
    if (!span.prefecture.empty())
        place.append(" ").append(span.prefecture);
    place.append(" ").append(span.name);
}

std::string SpanPlace(const RegionSpan& span)
{
    std::string place;
    SpanPlace(span, place);
    return place;
}

bool RegionHistory::Load(const std::string& path, std::string& error)
{
    std::string text;
    if (!ReadTableFile(path, text, error)) {
        // Empty text has no column header, so Parse refuses it and clears any earlier table; its
        // message goes here to keep the read error in error.
        std::string ignored;
        Parse({}, ignored);   // leaves the table empty
        return false;
    }
    if (Parse(std::move(text), error))
        return true;
    error = "is refused: " + error;
    return false;
}

// A table that failed to load is left empty.
// Lines: '#' comments, the column header, then "code first last province prefecture name"
// separated by tabs, sorted by code; first and last are YYYYMM or "current".
bool RegionHistory::Parse(std::string text, std::string& error)
{
    if (ParseLines(std::move(text), error))
        return true;
    // ParseLines stops at the first error with its vectors half filled. The single 0 left in
    // m_firstSpan is the end mark of a table with no codes.
    m_text.clear();
    m_codes.clear();
    m_firstSpan.assign(1, 0);
    m_spans.clear();
    return false;
}

bool RegionHistory::ParseLines(std::string text, std::string& error)
{
    // Must come before any line is parsed, because the spans point into m_text and not into the
    // argument.
    m_text = std::move(text);
    m_codes.clear();
    m_firstSpan.clear();
    m_spans.clear();
    std::size_t lineNumber = 0;
    bool headerSeen = false;
    bool countsSeen = false;
    std::size_t counts[3] = {};   // lines, codes, spans
    // Each line either adds its span or stops the reading with the error.
    const bool failed = ForEachLine(m_text, [&](std::string_view line) {
        ++lineNumber;
        // Returns true, the value that ends ForEachLine, so "return fail(...)" both sets the
        // message and stops the reading.
        const auto fail = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return true;
        };
        if (lineNumber > MaxRegionHistoryLines)
            return fail("more than " + std::to_string(MaxRegionHistoryLines) + " lines");
        // Tested before the comment lines, since the prefix also begins with '#' and the line
        // would be skipped.
        if (line.substr(0, RegionHistoryCountsPrefix.size()) == RegionHistoryCountsPrefix) {
            if (countsSeen || headerSeen)
                return fail("a counts line after the first or after the column header");
            if (!ParseCounts(line, counts))
                return fail("malformed counts line (expected '# Counts: L lines, C codes, S spans')");
            countsSeen = true;
            return false;
        }
        if (line.empty() || line.front() == '#')
            return false;
        if (!headerSeen) {
            if (line != ColumnHeader)
                return fail("expected the column header");
            headerSeen = true;
            return false;
        }
        // Counted before NextField shortens the line. Exactly six tabs mean that every field
        // exists, though it may be empty, and that the successors are all that remains.
        if (static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) != ColumnCount - 1)
            return fail("expected 7 tab-separated fields");
        const int32_t code = SixDigits(NextField(line));
        RegionSpan span;
        span.first = Revision(NextField(line));
        span.last = Revision(NextField(line));
        span.province = NextField(line);
        span.prefecture = NextField(line);
        span.name = NextField(line);
        span.successors = line;
        // A malformed last is -1, which the comparison with first catches, as first is known to be
        // at least 0 by then.
        if (code < 0 || span.first < 0 || span.last < span.first || span.name.empty() ||
            !WellFormedSuccessors(span.successors))
            return fail("malformed span");
        if (!m_codes.empty() && static_cast<uint32_t>(code) < m_codes.back())
            return fail("codes out of order");
        // A new code records the index its first span is about to get, so this comes before the
        // push to m_spans. A repeated code only adds a span.
        if (m_codes.empty() || static_cast<uint32_t>(code) != m_codes.back()) {
            m_codes.push_back(static_cast<uint32_t>(code));
            m_firstSpan.push_back(static_cast<uint32_t>(m_spans.size()));
        } else if (span.first <= m_spans.back().last) {
            // Sorted codes make the last stored span one of the same code. Sharing an edition
            // counts as overlap: after a span ending at 201012, one starting at 201012 is refused.
            return fail("spans of a code overlap");
        }
        m_spans.push_back(span);
        return false;
    });
    if (failed)
        return false;
    // The end mark: two spans of one code and one of the next give 0, 2, 3.
    m_firstSpan.push_back(static_cast<uint32_t>(m_spans.size()));
    if (!headerSeen) {
        error = "line " + std::to_string(lineNumber) + ": no column header";
        return false;
    }
    if (!countsSeen) {
        error = "no counts line ('" + std::string(RegionHistoryCountsPrefix) + "...') in its header";
        return false;
    }
    // Catches a table cut at a line break, whose remaining lines are all well formed: nine lines
    // read against ten counted.
    if (counts[0] != lineNumber || counts[1] != m_codes.size() || counts[2] != m_spans.size()) {
        error = "the table holds " + CountsText(lineNumber, m_codes.size(), m_spans.size()) +
                ", but its header counts " + CountsText(counts[0], counts[1], counts[2]) + ": cut short or changed";
        return false;
    }
    return true;
}

std::span<const RegionSpan> RegionHistory::Spans(std::string_view text) const
{
    // Longer text, such as a full number, is cut to its first six characters; shorter text fails
    // in SixDigits and gives an empty result.
    const int32_t code = SixDigits(text.substr(0, 6));
    if (code < 0)
        return {};
    const auto found = std::lower_bound(m_codes.begin(), m_codes.end(), static_cast<uint32_t>(code));
    if (found == m_codes.end() || *found != static_cast<uint32_t>(code))
        return {};
    const std::size_t index = static_cast<std::size_t>(found - m_codes.begin());
    // With 0, 2, 3 in m_firstSpan, index 1 starts at 2 and has 3 - 2 = 1 span; the end mark keeps
    // index + 1 valid for the last code.
    return std::span<const RegionSpan>(m_spans).subspan(m_firstSpan[index], m_firstSpan[index + 1] - m_firstSpan[index]);
}

std::vector<std::string> RegionHistory::Codes() const
{
    std::vector<std::string> codes;
    codes.reserve(m_codes.size());
    for (uint32_t code : m_codes) {
        std::string digits = std::to_string(code);
        // Restores leading zeros lost in the integer: 12345 becomes "012345". Stored codes have at
        // most six digits, so the subtraction cannot wrap.
        codes.push_back(std::string(6 - digits.size(), '0') + digits);
    }
    return codes;
}

}  // namespace velmora
