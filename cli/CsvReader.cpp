#include "CsvReader.h"

#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

constexpr std::size_t ByteOrderMarkBytes = 3;

}  // namespace

// The field must not point into value, which is cleared first. For example, "a""b"c gives a"bc:
// the doubled quote becomes one, the next quote closes the field, and the c after it is kept.
void CsvFieldValue(std::string_view field, std::string& value)
{
    value.clear();
    if (field.empty() || field.front() != '"') {
        value.append(field);
        return;
    }
    std::size_t i = 1;
    for (; i < field.size(); ++i) {
        if (field[i] != '"') {
            value.push_back(field[i]);
        } else if (i + 1 < field.size() && field[i + 1] == '"') {
            value.push_back('"');
            ++i;
        } else {
            ++i;   // the closing quote
            break;
        }
    }
    value.append(field.substr(std::min(i, field.size())));
}

CsvLineEnd DetectLineEnd(std::string_view sample)
{
    return sample.find('\n') == std::string_view::npos && sample.find('\r') != std::string_view::npos ? CsvLineEnd::Cr
                                                                                                     : CsvLineEnd::Lf;
}

CsvReader::CsvReader(int fd, char delimiter) : m_fd(fd), m_delimiter(delimiter) { MakeSpecial(); }

std::string CsvReader::TakeBuffered()
{
    std::string rest = m_buffer.substr(m_begin);
    m_buffer.clear();
    m_begin = 0;
    return rest;
}

bool CsvReader::Fill()
{
    if (m_ended || m_error)
        return false;
    // Drops the rows already handed out, so the buffer holds just the unfinished row plus the new
    // block.
    if (m_begin > 0) {
        m_buffer.erase(0, m_begin);
        m_begin = 0;
    }
    const std::size_t filled = m_buffer.size();
    m_buffer.resize(filled + BlockBytes);
    for (;;) {
        const ssize_t got = ::read(m_fd, m_buffer.data() + filled, BlockBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            m_error = errno;
        // Shrinks back to the bytes that arrived; at the end or on an error the earlier content
        // remains intact.
        m_buffer.resize(filled + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got == 0)
            m_ended = true;
        return got > 0;
    }
}

CsvReader::Status CsvReader::Sample(std::string_view& sample, bool& endOfInput)
{
    // A pipe may deliver less than a block per read, so reads repeat until a block is there or the
    // input ends. The bytes stay buffered for Next.
    while (m_buffer.size() < BlockBytes && Fill()) {
    }
    if (m_error)
        return Status::Error;
    sample = m_buffer;
    endOfInput = m_ended;
    return Status::Row;
}

void CsvReader::SetGbk(bool gbk)
{
    m_gbk = gbk;
    MakeSpecial();
}

void CsvReader::SetLineEnd(CsvLineEnd lineEnd)
{
    m_lineEnd = lineEnd == CsvLineEnd::Cr ? '\r' : '\n';
    MakeSpecial();
}

void CsvReader::MakeSpecial()
{
    m_special.fill(false);
    m_special[static_cast<unsigned char>(m_delimiter)] = true;
    m_special[static_cast<unsigned char>(m_lineEnd)] = true;
    m_special['"'] = true;
    // A GBK trail byte is 0x40 or above: only a delimiter in that range can be mistaken for one.
    m_leadBytesMatter = m_gbk && static_cast<unsigned char>(m_delimiter) >= 0x40;
    if (m_leadBytesMatter)
        for (int byte = 0x81; byte <= 0xFE; ++byte)
            m_special[static_cast<std::size_t>(byte)] = true;
}

bool CsvReader::ScanPlainRow(CsvRow& row, std::size_t fieldStart)
{
    if (m_leadBytesMatter)
        return false;
    const char* const data = m_buffer.data();
    const std::size_t size = m_buffer.size();
    const std::size_t rowStart = fieldStart;
    // Each byte that ends a field or the row: the delimiter, the line end, or a quote (which
    // sends the row to the full scan). Sixteen bytes are compared at a time.
    const auto special = [&](std::size_t at) {
        const char c = data[at];
        if (c == m_delimiter) {
            row.fields.emplace_back(fieldStart - m_begin, at - m_begin);
            fieldStart = at + 1;
            return 0;
        }
        return c == m_lineEnd ? 1 : -1;
    };
    std::size_t at = fieldStart;
    int found = 0;
#ifdef __SSE2__
    const __m128i delimiter = _mm_set1_epi8(m_delimiter);
    const __m128i lineEnd = _mm_set1_epi8(m_lineEnd);
    const __m128i quote = _mm_set1_epi8('"');
    for (; found == 0 && at + 16 <= size; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at));
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, delimiter), _mm_cmpeq_epi8(bytes, lineEnd)),
            _mm_cmpeq_epi8(bytes, quote))));
        for (; mask != 0 && found == 0; mask &= mask - 1) {
            const std::size_t position = at + static_cast<std::size_t>(__builtin_ctz(mask));
            found = special(position);
            if (found)
                at = position;
        }
        if (found)
            break;
    }
#endif
    for (; found == 0 && at < size; ++at) {
        const char c = data[at];
        if (c == m_delimiter || c == m_lineEnd || c == '"') {
            found = special(at);
            if (found)
                break;
        }
    }
    if (found != 1) {
        row.fields.clear();   // the full scan starts the row again
        return false;
    }
    const std::size_t lineEndAt = at;
    const std::size_t end = CrBeforeLf(lineEndAt, rowStart) ? lineEndAt - 1 : lineEndAt;
    row.fields.emplace_back(fieldStart - m_begin, std::max(fieldStart, end) - m_begin);
    row.text = std::string_view(data + m_begin, end - m_begin);
    row.lineEnd = std::string_view(data + end, lineEndAt + 1 - end);
    m_begin = lineEndAt + 1;
    return true;
}

bool CsvReader::CrBeforeLf(std::size_t lineEnd, std::size_t fieldStart) const
{
    return m_lineEnd == '\n' && lineEnd > fieldStart && m_buffer[lineEnd - 1] == '\r';
}

CsvReader::Scan CsvReader::ScanRow(CsvRow& row)
{
    enum class State { FieldStart, Unquoted, Quoted, AfterQuote };
    const char* const data = m_buffer.data();
    const std::size_t size = m_buffer.size();
    std::size_t fieldStart = m_begin;
    if (m_bom && m_rowNumber == 0 && size - m_begin >= ByteOrderMarkBytes)
        fieldStart += ByteOrderMarkBytes;
    row.fields.clear();
    // Most rows have no quote: their fields lie between delimiters.
    if (ScanPlainRow(row, fieldStart))
        return Scan::Complete;
    const auto endField = [&](std::size_t end) { row.fields.emplace_back(fieldStart - m_begin, end - m_begin); };
    State state = State::FieldStart;
    for (std::size_t i = fieldStart; i < size;) {
        if (state == State::Quoted) {
            // Neither a line break nor the delimiter ends a quoted field; no GBK trail byte is a quote.
            const void* quote = std::memchr(data + i, '"', size - i);
            if (!quote) {
                i = size;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(quote) - data) + 1;
            state = State::AfterQuote;
            continue;
        }
        const std::size_t plain = i;
        while (i < size && !m_special[static_cast<unsigned char>(data[i])])
            ++i;
        if (i > plain && state == State::FieldStart)
            state = State::Unquoted;
        if (i == size)
            break;
        const char c = data[i];
        if (c == m_delimiter) {
            endField(i);
            fieldStart = ++i;
            state = State::FieldStart;
        } else if (c == m_lineEnd) {
            const std::size_t end = CrBeforeLf(i, fieldStart) ? i - 1 : i;
            endField(end);
            row.text = std::string_view(data + m_begin, end - m_begin);
            row.lineEnd = std::string_view(data + end, i + 1 - end);
            m_begin = i + 1;
            return Scan::Complete;
        } else if (c == '"') {
            // Opens a quoted field, or after a closing quote doubles it; inside a field that
            // did not begin with a quote it is an ordinary byte.
            if (state != State::Unquoted)
                state = State::Quoted;
            ++i;
        } else {
            // A GBK lead byte: its trail byte, when it can be one, belongs to it.
            if (state == State::FieldStart)
                state = State::Unquoted;
            i += i + 1 < size && static_cast<unsigned char>(data[i + 1]) >= 0x40 ? 2 : 1;
        }
    }
    if (!m_ended)
        return Scan::NeedMore;
    if (state == State::Quoted)
        return Scan::Unclosed;
    // The last row, without a line end.
    endField(std::max(fieldStart, size));
    row.text = std::string_view(data + m_begin, size - m_begin);
    row.lineEnd = {};
    m_begin = size;
    return Scan::Complete;
}

CsvReader::Status CsvReader::Next(CsvRow& row)
{
    for (;;) {
        if (m_begin == m_buffer.size() && !Fill())
            return m_error ? Status::Error : Status::End;
        const std::size_t start = m_begin;
        switch (ScanRow(row)) {
        case Scan::Complete:
            ++m_rowNumber;
            if (row.text.size() > MaxRowBytes) {
                m_begin = start;   // PassRest writes it
                return Status::Overlong;
            }
            row.number = m_rowNumber;
            return Status::Row;
        case Scan::Unclosed:
            ++m_rowNumber;
            return Status::Unclosed;
        case Scan::NeedMore:
            // One byte more than the limit may be the CR of a CR LF whose LF is still unread.
            if (m_buffer.size() - m_begin > MaxRowBytes + 1) {
                ++m_rowNumber;
                return Status::Overlong;
            }
            if (!Fill() && m_error)
                return Status::Error;
            break;
        }
    }
}

CsvReader::Status CsvReader::PassRest(const std::function<void(std::string_view)>& write)
{
    for (;;) {
        // The view is good only during the call, since the Fill below reuses the buffer; write may
        // also get an empty piece.
        write(std::string_view(m_buffer).substr(m_begin));
        m_begin = m_buffer.size();
        if (!Fill())
            return m_error ? Status::Error : Status::End;
    }
}

}  // namespace velmora
