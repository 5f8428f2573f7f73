#include "velmora/region/RegionHistory.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "velmora/idnumber/Digits.h"

namespace velmora {

namespace {

constexpr std::string_view ColumnHeader = "code\tfirst\tlast\tprovince\tprefecture\tname";
constexpr std::size_t ColumnCount = 6;

// The value of exactly six decimal digits, or -1.
int32_t SixDigits(std::string_view text)
{
    if (text.size() != 6 || !AllDigits(text))
        return -1;
    return static_cast<int32_t>(DigitsValue(text));
}

std::string_view NextField(std::string_view& line)
{
    const std::size_t tab = line.find('\t');
    const std::string_view field = line.substr(0, tab);
    line = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    return field;
}

}  // namespace

std::string RegionHistoryFileBeside(const std::string& regionDir)
{
    std::string dir = regionDir;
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
    // One read of the whole file. Only a regular file: a directory opens as a stream too.
    std::error_code failure;
    const bool regular = std::filesystem::is_regular_file(path, failure);
    const std::uintmax_t size = regular ? std::filesystem::file_size(path, failure) : 0;
    std::ifstream file(path, std::ios::binary);
    std::string text;
    if (regular && !failure && file) {
        text.resize(static_cast<std::size_t>(size));
        file.read(text.data(), static_cast<std::streamsize>(size));
    }
    if (!regular || failure || !file) {
        error = "cannot read the region history '" + path + "'";
        return false;
    }
    if (!Parse(std::move(text), error)) {
        error = path + ":" + error;
        return false;
    }
    return true;
}

// A table that failed to load is left empty.
// Lines: '#' comments, the column header, then "code first last province prefecture name"
// separated by tabs, sorted by code.
bool RegionHistory::Parse(std::string text, std::string& error)
{
    if (ParseLines(std::move(text), error))
        return true;
    m_text.clear();
    m_codes.clear();
    m_firstSpan.assign(1, 0);
    m_spans.clear();
    return false;
}

bool RegionHistory::ParseLines(std::string text, std::string& error)
{
    m_text = std::move(text);
    m_codes.clear();
    m_firstSpan.clear();
    m_spans.clear();
    std::string_view rest = m_text;
    std::size_t lineNumber = 0;
    bool headerSeen = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const auto fail = [&](const std::string& what) {
            error = std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (!headerSeen) {
            if (line != ColumnHeader)
                return fail("expected the column header");
            headerSeen = true;
            continue;
        }
        if (static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) != ColumnCount - 1)
            return fail("expected 6 tab-separated fields");
        const int32_t code = SixDigits(NextField(line));
        RegionSpan span;
        span.first = SixDigits(NextField(line));
        span.last = SixDigits(NextField(line));
        span.province = NextField(line);
        span.prefecture = NextField(line);
        span.name = line;
        if (code < 0 || span.first < 0 || span.last < span.first || span.name.empty())
            return fail("malformed span");
        if (!m_codes.empty() && static_cast<uint32_t>(code) < m_codes.back())
            return fail("codes out of order");
        if (m_codes.empty() || static_cast<uint32_t>(code) != m_codes.back()) {
            m_codes.push_back(static_cast<uint32_t>(code));
            m_firstSpan.push_back(static_cast<uint32_t>(m_spans.size()));
        } else if (span.first <= m_spans.back().last) {
            return fail("spans of a code overlap");
        }
        m_spans.push_back(span);
    }
    m_firstSpan.push_back(static_cast<uint32_t>(m_spans.size()));
    if (!headerSeen) {
        error = std::to_string(lineNumber) + ": no column header";
        return false;
    }
    return true;
}

std::span<const RegionSpan> RegionHistory::Spans(std::string_view text) const
{
    const int32_t code = SixDigits(text.substr(0, 6));
    if (code < 0)
        return {};
    const auto found = std::lower_bound(m_codes.begin(), m_codes.end(), static_cast<uint32_t>(code));
    if (found == m_codes.end() || *found != static_cast<uint32_t>(code))
        return {};
    const std::size_t index = static_cast<std::size_t>(found - m_codes.begin());
    return std::span<const RegionSpan>(m_spans).subspan(m_firstSpan[index], m_firstSpan[index + 1] - m_firstSpan[index]);
}

std::vector<std::string> RegionHistory::Codes() const
{
    std::vector<std::string> codes;
    codes.reserve(m_codes.size());
    for (uint32_t code : m_codes) {
        std::string digits = std::to_string(code);
        codes.push_back(std::string(6 - digits.size(), '0') + digits);
    }
    return codes;
}

}  // namespace velmora
