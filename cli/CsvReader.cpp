#include "CsvReader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

constexpr std::size_t ByteOrderMarkBytes = 3;

bool IsGbkLead(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x81 && byte <= 0xFE;
}

}  // namespace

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

CsvReader::CsvReader(int fd, char delimiter) : m_fd(fd), m_delimiter(delimiter) {}

bool CsvReader::Fill()
{
    if (m_ended || m_error)
        return false;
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
        m_buffer.resize(filled + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got == 0)
            m_ended = true;
        return got > 0;
    }
}

CsvReader::Status CsvReader::Sample(std::string_view& sample, bool& endOfInput)
{
    while (m_buffer.size() < BlockBytes && Fill()) {
    }
    if (m_error)
        return Status::Error;
    sample = m_buffer;
    endOfInput = m_ended;
    return Status::Row;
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
    const auto endField = [&](std::size_t end) { row.fields.emplace_back(fieldStart - m_begin, end - m_begin); };
    State state = State::FieldStart;
    for (std::size_t i = fieldStart; i < size; ++i) {
        const char c = data[i];
        if (state == State::Quoted) {
            if (c == '"')
                state = State::AfterQuote;
            else if (m_gbk && IsGbkLead(c))
                ++i;
            continue;
        }
        if (c == m_delimiter) {
            endField(i);
            fieldStart = i + 1;
            state = State::FieldStart;
        } else if (c == '\n') {
            const bool crlf = i > fieldStart && data[i - 1] == '\r';
            const std::size_t end = crlf ? i - 1 : i;
            endField(end);
            row.text = std::string_view(data + m_begin, end - m_begin);
            row.lineEnd = std::string_view(data + end, i + 1 - end);
            m_begin = i + 1;
            return Scan::Complete;
        } else if (c == '"' && state != State::Unquoted) {
            // Opens a quoted field, or after a closing quote, doubles it.
            state = State::Quoted;
        } else {
            state = state == State::AfterQuote ? State::AfterQuote : State::Unquoted;
            if (m_gbk && IsGbkLead(c))
                ++i;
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
        switch (ScanRow(row)) {
        case Scan::Complete:
            row.number = ++m_rowNumber;
            return Status::Row;
        case Scan::Unclosed:
            ++m_rowNumber;
            return Status::Unclosed;
        case Scan::NeedMore:
            if (m_buffer.size() - m_begin > MaxRowBytes) {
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
        write(std::string_view(m_buffer).substr(m_begin));
        m_begin = m_buffer.size();
        if (!Fill())
            return m_error ? Status::Error : Status::End;
    }
}

}  // namespace velmora
