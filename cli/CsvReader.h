#pragma once
// The rows of a delimited table (RFC 4180: fields in double quotes may hold the delimiter, line
// breaks and doubled quotes; rows end in LF or CR LF, or in CR alone as old Mac spreadsheets
// wrote them), read from a file descriptor a block at a
// time: memory is bounded by the longest row, never by the length of the input. Each row
// keeps its bytes exactly as read, so that it can be written out unchanged.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

struct CsvRow {
    std::string_view text;      // the row's bytes without its line end
    std::string_view lineEnd;   // "\r\n", "\n", "\r" (CR line ends), or empty for a last row without one
    std::size_t number = 0;     // counted from 1, as a spreadsheet numbers its rows
    // Where each field lies in text, quotes included: begin and end offsets.
    std::vector<std::pair<std::size_t, std::size_t>> fields;

    std::string_view Field(std::size_t index) const
    {
        return text.substr(fields[index].first, fields[index].second - fields[index].first);
    }
};

// The value of a field as read (quotes included): its text, unquoted with doubled quotes made
// single when it is quoted. Text after the closing quote, which the rules do not allow, is
// kept as it is.
void CsvFieldValue(std::string_view field, std::string& value);

// How the rows of a table end.
enum class CsvLineEnd {
    Lf,   // LF or CR LF
    Cr,   // CR alone
};

// The line ends of a table told from its first block: CR alone when the block holds a CR but
// no LF, else LF (with or without a CR before it).
CsvLineEnd DetectLineEnd(std::string_view sample);

class CsvReader {
public:
    enum class Status {
        Row,        // row holds the next row
        End,        // the input ended after a whole row
        Unclosed,   // the input ended inside a quoted field
        Overlong,   // a row is longer than MaxRowBytes: most likely a quote that is never closed
        Error,      // reading failed: error()
    };

    // Rows longer than this, without their line end, are not read (a spreadsheet cell holds at
    // most 32767 characters). The fuzz build makes both limits small, so that short inputs
    // reach the overlong row and the block boundary.
#ifdef VELMORA_SMALL_TABLE_LIMITS
    static constexpr std::size_t MaxRowBytes = 2048;
    static constexpr std::size_t BlockBytes = 256;
#else
    static constexpr std::size_t MaxRowBytes = 4 * 1024 * 1024;
    static constexpr std::size_t BlockBytes = 256 * 1024;
#endif

    CsvReader(int fd, char delimiter);
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // The first block of the input, read ahead so that its encoding can be told; endOfInput
    // tells whether it is the whole input. Status Error when reading failed.
    Status Sample(std::string_view& sample, bool& endOfInput);
    // GBK: a lead byte takes the next byte with it, so that a trail byte is never taken for
    // the delimiter or a quote.
    void SetGbk(bool gbk);
    void SetLineEnd(CsvLineEnd lineEnd);
    // Skips a UTF-8 byte-order mark at the start of the first field (it stays in the row).
    void SetByteOrderMark(bool present) { m_bom = present; }

    Status Next(CsvRow& row);
    // After Unclosed or Overlong: writes the rest of the input, as read, through write, from
    // the start of the row that could not be read. Status End, or Error.
    Status PassRest(const std::function<void(std::string_view)>& write);

    // Gives the bytes read but not yet handed out as rows, and forgets them.
    std::string TakeBuffered();
    // Whether the input has ended (nothing is left to read from the descriptor).
    bool ended() const { return m_ended; }
    // Whether GBK lead bytes take the next byte (the delimiter could be a trail byte).
    bool leadBytesMatter() const { return m_leadBytesMatter; }

    // The number of the row that Next read last, or that could not be read.
    std::size_t rowNumber() const { return m_rowNumber; }
    // The errno of the failed read.
    int error() const { return m_error; }

private:
    enum class Scan { Complete, NeedMore, Unclosed };
    Scan ScanRow(CsvRow& row);
    // A whole row without quotes (and without GBK lead bytes that matter) from fieldStart, the
    // common case; false when the row needs the full scan.
    bool ScanPlainRow(CsvRow& row, std::size_t fieldStart);
    // Whether the LF at lineEnd ends a CR LF that lies inside the row begun at fieldStart.
    bool CrBeforeLf(std::size_t lineEnd, std::size_t fieldStart) const;
    // Reads more after what is buffered, first moving the unread rest to the front; false at
    // the end of the input or on an error.
    bool Fill();
    // The bytes that end a run of ordinary field bytes, for the encoding and line end set.
    void MakeSpecial();

    int m_fd;
    char m_delimiter;
    // The bytes that end a run of ordinary field bytes outside quotes.
    std::array<bool, 256> m_special{};
    bool m_gbk = false;
    char m_lineEnd = '\n';
    bool m_leadBytesMatter = false;
    bool m_bom = false;
    bool m_ended = false;
    int m_error = 0;
    std::string m_buffer;
    std::size_t m_begin = 0;   // where the unread rows start in m_buffer
    std::size_t m_rowNumber = 0;
};

}  // namespace velmora
