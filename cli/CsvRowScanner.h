#pragma once
// The rows of a text that holds rows of a table, one after another from its start, each with
// where one of its fields lies and no vector of fields: the same rows, line ends and fields as
// CsvReader's, for tables whose GBK lead bytes do not matter (CsvReader::leadBytesMatter).
// The bytes that end a field or a row, or open or close quotes, are found first for a stretch
// of text at a time, sixteen bytes to a comparison; the rows are then read from them alone.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "CsvReader.h"

namespace velmora {

struct CsvRowSpan {
    enum class End {
        Row,        // a whole row: text, lineEnd and next are set
        More,       // the text ends inside the row: it goes on in bytes not given yet
        Unclosed,   // the input ends inside a quoted field
    };
    End end = End::Row;
    std::string_view text;   // without its line end
    std::string_view lineEnd;
    std::size_t next = 0;    // where the next row begins
    bool hasField = false;   // the row has the field asked for: at [fieldBegin, fieldEnd) of text
    std::size_t fieldBegin = 0;
    std::size_t fieldEnd = 0;
    std::size_t fields = 0;  // how many fields the row has
};

class CsvRowScanner {
public:
    // index is room for the positions of a stretch, kept by the caller from text to text; the
    // text is shorter than 1 GiB (a block, or a row of at most CsvReader::MaxRowBytes with one).
    CsvRowScanner(std::string_view text, char delimiter, CsvLineEnd lineEnd, std::vector<std::uint32_t>& index);

    // The row that begins where the one before ended, with where its field number field (from
    // 0) lies; endOfInput tells whether the input ends with the text (else a row cut by its
    // end is More). After More or Unclosed no row follows.
    CsvRowSpan Next(std::size_t field, bool endOfInput);
    // Where the next row begins.
    std::size_t position() const { return m_at; }

private:
    // The positions of the special bytes of the next stretch, each shifted left by KindBits
    // with its kind in those bits; false at the end of the text.
    bool IndexMore();
    static constexpr unsigned KindBits = 2;
    static constexpr unsigned DelimiterKind = 0;
    static constexpr unsigned LineEndKind = 1;
    static constexpr unsigned QuoteKind = 2;

    std::string_view m_text;
    char m_delimiter;
    char m_lineEnd;
    std::vector<std::uint32_t>& m_index;
    std::size_t m_count = 0;    // positions in m_index
    std::size_t m_cursor = 0;   // the next of them to read
    std::size_t m_indexed = 0;  // bytes of text indexed
    std::size_t m_at = 0;
};

// Inline: it runs once per row, and its row is best kept in registers.
inline CsvRowSpan CsvRowScanner::Next(std::size_t field, bool endOfInput)
{
    const char* const data = m_text.data();
    const std::size_t at = m_at;
    CsvRowSpan row;
    const auto endField = [&](std::size_t fieldStart, std::size_t fieldEnd) {
        if (row.fields++ == field) {
            row.hasField = true;
            row.fieldBegin = fieldStart - at;
            row.fieldEnd = fieldEnd - at;
        }
    };
    // Open: in an unquoted field, where a quote is an ordinary byte unless it begins the field.
    // After a closing quote a quote opens the quoted part again (a doubled quote is one).
    enum class State { Open, Quoted, AfterQuote };
    State state = State::Open;
    std::size_t fieldStart = at;
    for (;;) {
        if (m_cursor == m_count && !IndexMore()) {
            if (!endOfInput) {
                row.end = CsvRowSpan::End::More;
                return row;
            }
            if (state == State::Quoted) {
                row.end = CsvRowSpan::End::Unclosed;
                return row;
            }
            // The last row, without a line end.
            endField(fieldStart, m_text.size());
            row.text = m_text.substr(at);
            row.next = m_at = m_text.size();
            return row;
        }
        const std::uint32_t entry = m_index[m_cursor++];
        const std::size_t position = entry >> KindBits;
        const unsigned kind = entry & ((1U << KindBits) - 1);
        if (state == State::Quoted) {
            if (kind == QuoteKind)
                state = State::AfterQuote;
            continue;
        }
        if (kind == QuoteKind) {
            if (state == State::AfterQuote || position == fieldStart)
                state = State::Quoted;
            continue;
        }
        if (kind == DelimiterKind) {
            endField(fieldStart, position);
            fieldStart = position + 1;
            state = State::Open;
            continue;
        }
        // The line end; the CR of a CR LF is not part of the row.
        const std::size_t textEnd =
            m_lineEnd == '\n' && position > fieldStart && data[position - 1] == '\r' ? position - 1 : position;
        endField(fieldStart, textEnd);
        row.text = m_text.substr(at, textEnd - at);
        row.lineEnd = m_text.substr(textEnd, position + 1 - textEnd);
        row.next = m_at = position + 1;
        return row;
    }
}

}  // namespace velmora
