#pragma once
// The rows of a text that holds rows of a table, one after another from its start, each with
// where one of its fields lies and no vector of fields: the same rows, line ends and fields as
// CsvReader's, for tables whose GBK lead bytes do not matter (CsvReader::leadBytesMatter).
// Sixty-four bytes are compared at a time for the bytes that end a field or a row or open or
// close quotes, and the rows are read from those bytes alone, in one pass.
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "CsvReader.h"

namespace velmora {

struct CsvRowSpan {
    std::string_view text;   // without its line end
    std::string_view lineEnd;
    bool hasField = false;   // the row has the field asked for: at [fieldBegin, fieldEnd) of text
    std::size_t fieldBegin = 0;
    std::size_t fieldEnd = 0;
    std::size_t fields = 0;  // how many fields the row has
};

// How the rows of a text ended.
enum class CsvRowsEnd {
    End,        // with a whole row (or the input's last row without a line end)
    More,       // inside a row that goes on in bytes not given yet
    Unclosed,   // in a quoted field, at the end of the input
    Stopped,    // onRow asked to stop at a row
};

// Calls onRow(row) for each row of text, in order, with where its field number field (from 0)
// lies; onRow gives false to stop at that row. endOfInput tells whether the input ends with the
// text (else a row cut by its end is More). rest is set to where the row that ended the
// reading begins (the text's size after End).
template <typename OnRow>
CsvRowsEnd ForEachCsvRow(std::string_view text, char delimiter, CsvLineEnd lineEnd, std::size_t field,
                         bool endOfInput, std::size_t& rest, OnRow&& onRow)
{
    const char* const data = text.data();
    const std::size_t size = text.size();
    const char end = lineEnd == CsvLineEnd::Cr ? '\r' : '\n';
    // Open: in an unquoted field, where a quote is an ordinary byte unless it begins the field.
    // After a closing quote a quote opens the quoted part again (a doubled quote is one).
    enum class State { Open, Quoted, AfterQuote };
    enum Kind { Delimiter, LineEnd, Quote };
    State state = State::Open;
    std::size_t rowStart = 0;
    std::size_t fieldStart = 0;
    // The row being read, in locals of their own that stay in registers.
    std::size_t fields = 0;
    std::size_t fieldBegin = 0;
    std::size_t fieldEnd = 0;
    const auto endField = [&](std::size_t at) {
        if (fields++ == field) {
            fieldBegin = fieldStart;
            fieldEnd = at;
        }
    };
    // The row from rowStart to textEnd, then its line end up to next.
    const auto rowOf = [&](std::size_t textEnd, std::size_t next) {
        const bool has = fields > field;
        return CsvRowSpan{std::string_view(data + rowStart, textEnd - rowStart),
                          std::string_view(data + textEnd, next - textEnd), has, has ? fieldBegin - rowStart : 0,
                          has ? fieldEnd - rowStart : 0, fields};
    };
    // One special byte; false when onRow stopped.
    const auto step = [&](std::size_t position, unsigned kind) {
        if (state == State::Quoted) {
            if (kind == Quote)
                state = State::AfterQuote;
            return true;
        }
        if (kind == Quote) {
            if (state == State::AfterQuote || position == fieldStart)
                state = State::Quoted;
            return true;
        }
        if (kind == Delimiter) {
            endField(position);
            fieldStart = position + 1;
            state = State::Open;
            return true;
        }
        // The line end; the CR of a CR LF is not part of the row.
        const std::size_t textEnd = end == '\n' && position > fieldStart && data[position - 1] == '\r' ? position - 1
                                                                                                       : position;
        endField(textEnd);
        if (!onRow(rowOf(textEnd, position + 1)))
            return false;
        rowStart = fieldStart = position + 1;
        fields = 0;
        state = State::Open;
        return true;
    };
    std::size_t at = 0;
#ifdef __SSE2__
    // 64 bytes at a time: the loop over a stretch's special bytes ends once per stretch.
    const __m128i delimiters = _mm_set1_epi8(delimiter);
    const __m128i lineEnds = _mm_set1_epi8(end);
    const __m128i quotes = _mm_set1_epi8('"');
    const auto maskOf = [&](__m128i bytes, __m128i of) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, of))));
    };
    for (; at + 64 <= size; at += 64) {
        std::uint64_t ends = 0;
        std::uint64_t quoted = 0;
        std::uint64_t mask = 0;
        for (unsigned part = 0; part < 4; ++part) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + at + 16 * part));
            ends |= maskOf(bytes, lineEnds) << (16 * part);
            quoted |= maskOf(bytes, quotes) << (16 * part);
            mask |= maskOf(bytes, delimiters) << (16 * part);
        }
        for (mask |= ends | quoted; mask != 0; mask &= mask - 1) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctzll(mask));
            if (!step(at + bit, static_cast<unsigned>(((ends >> bit) & 1) | ((quoted >> bit) & 1) << 1))) {
                rest = rowStart;
                return CsvRowsEnd::Stopped;
            }
        }
    }
#endif
    for (; at < size; ++at) {
        const char c = data[at];
        if ((c == delimiter || c == end || c == '"') && !step(at, c == end ? LineEnd : c == '"' ? Quote : Delimiter)) {
            rest = rowStart;
            return CsvRowsEnd::Stopped;
        }
    }
    rest = rowStart;
    if (rowStart == size)
        return CsvRowsEnd::End;
    if (!endOfInput)
        return CsvRowsEnd::More;
    if (state == State::Quoted)
        return CsvRowsEnd::Unclosed;
    // The last row, without a line end.
    endField(size);
    if (!onRow(rowOf(size, size)))
        return CsvRowsEnd::Stopped;
    rest = size;
    return CsvRowsEnd::End;
}

}  // namespace velmora
