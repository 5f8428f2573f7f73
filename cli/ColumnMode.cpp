#include "ColumnMode.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <tuple>

#include "CsvField.h"
#include "CsvReader.h"
#include "CsvRowScanner.h"
#include "Diagnostics.h"
#include "LineVerifier.h"
#include "OrderedBlocks.h"
#include "OptionHelp.h"
#include "TableBlockReader.h"
#include "velmora/idnumber/Digits.h"
#include "velmora/idnumber/NumberMask.h"
#include "velmora/region/GbkCodec.h"
#include "velmora/validate/Verify.h"

namespace velmora {

namespace {

constexpr OptionRule ColumnOption{"column", true};
constexpr OptionRule HeaderOption{"header", false};
constexpr OptionRule DelimiterOption{"delimiter", true};
constexpr OptionRule EncodingOption{"encoding", true};

bool ReadDelimiter(const std::string& text, char& delimiter, std::string& error)
{
    // The second form is a backslash followed by the letter t, as it arrives when the shell leaves
    // it alone; a real tab character passes the checks below.
    if (text == "tab" || text == "\\t") {
        delimiter = '\t';
        return true;
    }
    // Quotes and line ends already have a meaning in the table, and a byte from 0x80 up can be
    // part of a longer character, so none of them could mark a field border reliably.
    if (text.size() != 1 || text[0] == '"' || text[0] == '\r' || text[0] == '\n' ||
        static_cast<unsigned char>(text[0]) >= 0x80) {
        error = "--delimiter " + Quoted(text) + " is not one ASCII character other than a quote or a line end "
                "(tab: --delimiter tab)";
        return false;
    }
    delimiter = text[0];
    return true;
}

// What a row needs besides the row: the decoded field, the answer, the masked number.
struct RowScratch {
    GbkDecoder decoder;
    GbkEncoder encoder;
    std::string cell;
    std::string decoded;
    std::string answer;
    std::string masked;
    std::vector<CsvRowSpan> batch;   // rows found, to be answered
};

// How the rows of a text ended.
enum class RowsEnd {
    End,        // with a whole row
    More,       // inside a row that goes on after the text: from tailOffset
    Unclosed,   // in a quoted field never closed: the row at tailOffset
    Overlong,   // in a row longer than a row may be: the row at tailOffset
};

// The rows of a text (a block of the input, or what spans two) and what was made of them.
struct JudgedRows {
    std::string results;
    std::size_t rows = 0;
    std::vector<std::pair<std::size_t, std::size_t>> shortRows;   // row (within the text), its fields
    RowsEnd end = RowsEnd::End;
    std::size_t tailOffset = 0;
};

// A block of the input and what its thread made of it, taking it to begin with a row (which
// the writing thread checks: else the block is judged again, after the row's beginning).
struct TableBlock {
    TableText input;
    JudgedRows judged;
};

// Rows found before they are answered.
constexpr std::size_t BatchRows = 256;

// The input goes in blocks of about this size, which stay in the cache with their results
// (on every thread count: the threads read in turn, and larger blocks only cost cache misses).
constexpr std::size_t TableBlockBytes = CsvReader::BlockBytes;
// The results of a block, reserved at this many times its size: rows of an 18-digit number
// and little else get about 60 bytes of answers each.
constexpr std::size_t ResultsPerInput = 4;

// Writes the rows of one run.
class TableRows {
public:
    // The command name, run and output are held by reference and must outlive this object. It
    // keeps the state of one table, such as the column found, so each table needs a new one.
    TableRows(const std::string& command, const TableRun& run, OutputSink& out)
        : m_command(command), m_run(run), m_out(out), m_delimiter(run.options.delimiter)
    {
    }

    ExitStatus Run(int fd)
    {
        CsvReader reader(fd, m_delimiter);
        std::string_view sample;
        bool endOfInput = false;
        if (reader.Sample(sample, endOfInput) == CsvReader::Status::Error)
            return ReadFailed(reader.error());
        m_gbk = m_run.options.encoding.value_or(DetectEncoding(sample, endOfInput)) == TableEncoding::Gbk;
        m_plain = !m_gbk && !m_run.mask;
        reader.SetGbk(m_gbk);
        if (m_run.encodingRead)
            *m_run.encodingRead = m_gbk ? TableEncoding::Gbk : TableEncoding::Utf8;
        m_lineEnd = DetectLineEnd(sample);
        reader.SetLineEnd(m_lineEnd);
        const bool byteOrderMark = !m_gbk && sample.starts_with(Utf8ByteOrderMark);
        reader.SetByteOrderMark(byteOrderMark);
        if (AllDigits(m_run.options.column))
            m_index = static_cast<std::size_t>(ParseUnsigned(m_run.options.column, 1, ~0ULL).value_or(1) - 1);

        CsvRow row;
        RowScratch scratch;
        while (!m_out.failed()) {
            // Once the header and a byte-order mark are read past, the rows go in blocks
            // (unless GBK lead bytes must be told from the delimiter, which only the reader does).
            if (!reader.leadBytesMatter() && (!m_run.options.header || reader.rowNumber() > 0) &&
                (!byteOrderMark || reader.rowNumber() > 0))
                return RunBlocks(fd, reader);
            switch (reader.Next(row)) {
            case CsvReader::Status::Row:
                if (m_run.options.header && row.number == 1) {
                    if (!Header(row, scratch))
                        return ExitUsage;
                } else {
                    const CsvRowSpan table = RowOf(row);
                    if (!AppendOtherRow(table, m_out.buffer(), scratch, m_run.answer))
                        ReportShort(row.number, table.fields);
                }
                m_out.Commit();
                break;
            case CsvReader::Status::End:
                if (m_run.options.header && reader.rowNumber() == 0 && !m_index) {
                    ReportError(m_command, "the input is empty: it has no header row to name column " +
                                               Quoted(m_run.options.column));
                    return ExitUsage;
                }
                return m_anyShort ? ExitNotValid : ExitOk;
            case CsvReader::Status::Unclosed:
                ReportBrokenRow(reader.rowNumber(), RowsEnd::Unclosed);
                return PassRest(reader);
            case CsvReader::Status::Overlong:
                ReportBrokenRow(reader.rowNumber(), RowsEnd::Overlong);
                return PassRest(reader);
            case CsvReader::Status::Error:
                return ReadFailed(reader.error());
            }
        }
        return ExitOk;   // output failed: RunCommand reports it
    }

private:
    // A row of the reader as the answers take it.
    CsvRowSpan RowOf(const CsvRow& row) const
    {
        CsvRowSpan span;
        span.text = row.text;
        span.lineEnd = row.lineEnd;
        span.fields = row.fields.size();
        span.hasField = *m_index < row.fields.size();
        if (span.hasField)
            std::tie(span.fieldBegin, span.fieldEnd) = row.fields[*m_index];
        return span;
    }

    // The rest of the input in blocks, read in turn and judged on the threads of
    // m_run.threadAnswers (this one among them, or this one alone) and written in order. A
    // block is judged as if it began with a row; when the block before ended inside a row,
    // the writing thread judges that row and the block again.
    ExitStatus RunBlocks(int fd, CsvReader& reader)
    {
        const std::size_t threads = std::max<std::size_t>(m_run.threadAnswers.size(), 1);
        std::vector<RowScratch> scratch(threads);
        RowScratch writerScratch;
        std::size_t rowsBefore = reader.rowNumber();
        std::string carry;   // the beginning of a row that goes on in the next block
        JudgedRows again;
        const auto answerOf = [&](std::size_t thread) -> const RowAnswerer& {
            return m_run.threadAnswers.empty() ? m_run.answer : m_run.threadAnswers[thread];
        };
        // What the write of a block found: the rows judged, then how they ended.
        const auto writeJudged = [&](const JudgedRows& judged, std::string_view text) {
            for (const auto& [number, fields] : judged.shortRows)
                ReportShort(rowsBefore + number, fields);
            m_out.Write(judged.results);
            rowsBefore += judged.rows;
            const std::string_view tail = text.substr(judged.tailOffset);
            RowsEnd end = judged.end;
            if (end == RowsEnd::More && tail.size() > CsvReader::MaxRowBytes + 1)
                end = RowsEnd::Overlong;
            if (end == RowsEnd::More) {
                carry.assign(tail);
            } else if (end != RowsEnd::End) {
                ReportBrokenRow(rowsBefore + 1, end);
                m_out.Write(tail);
                m_passRaw = true;
            }
        };
        OrderedBlocks<TableBlock> blocks(
            threads,
            [&](std::size_t thread, TableBlock& block) {
                if (!m_passRaw)
                    JudgeRows(block.input.text, block.input.last, block.judged, scratch[thread], answerOf(thread));
            },
            [&](TableBlock& block) {
                if (m_passRaw) {
                    m_out.Write(block.input.text);
                } else if (carry.empty()) {
                    writeJudged(block.judged, block.input.text);
                } else {
                    carry.append(block.input.text);
                    const std::string text = std::move(carry);
                    carry.clear();
                    JudgeRows(text, block.input.last, again, threads > 1 ? writerScratch : scratch[0], m_run.answer);
                    writeJudged(again, text);
                }
                m_out.Commit();
                return !m_out.failed();
            });
        const std::string start = reader.TakeBuffered();
        TableBlockReader input(fd, m_lineEnd == CsvLineEnd::Cr ? '\r' : '\n', TableBlockBytes, start, reader.ended());
        // The workers read in turn, so the bytes after a block's last line end go on into
        // the next block read.
        bool read = true;
        bool last = false;
        blocks.Run([&](TableBlock& block) {
            if (last || !read)
                return false;
            read = input.Next(block.input);
            last = block.input.last;
            return read;
        });
        if (!read)
            return ReadFailed(input.error());
        if (m_passRaw)
            return ExitUsage;
        return m_anyShort ? ExitNotValid : ExitOk;
    }

    // Judges the rows of text, which begins with a row; endOfInput: the input ends with it.
    void JudgeRows(std::string_view text, bool endOfInput, JudgedRows& judged, RowScratch& scratch,
                   const RowAnswerer& answer) const
    {
        // The rows are built in the answer's own text when it has one, which then keeps the
        // capacity of the results it is swapped with.
        std::string& results = answer.home ? *answer.home : judged.results;
        results.clear();
        // Room for the rows of a block with their answers, so that the text never moves while
        // it grows; its pages are only taken as they are written.
        results.reserve(ResultsPerInput * TableBlockBytes);
        judged.shortRows.clear();
        std::size_t rows = 0;
        std::size_t rest = 0;
        // The rows are found a batch at a time and then answered: each loop keeps to its own
        // work, and its branches stay predictable.
        std::vector<CsvRowSpan>& batch = scratch.batch;
        batch.clear();
        std::string_view owed;   // the line end of the last row written, not yet written
        const auto answerBatch = [&] {
            for (const CsvRowSpan& row : batch) {
                ++rows;
                if (!AppendRow(row, results, scratch, answer, owed))
                    judged.shortRows.emplace_back(rows, row.fields);
            }
            batch.clear();
        };
        const CsvRowsEnd end = ForEachCsvRow(
            text, m_delimiter, m_lineEnd, *m_index, endOfInput, rest, [&](const CsvRowSpan& row) {
                if (row.text.size() > CsvReader::MaxRowBytes)
                    return false;
                batch.push_back(row);
                if (batch.size() == BatchRows)
                    answerBatch();
                return true;
            });
        answerBatch();
        results.append(owed);
        judged.tailOffset = rest;
        switch (end) {
        case CsvRowsEnd::End: judged.end = RowsEnd::End; break;
        case CsvRowsEnd::More: judged.end = RowsEnd::More; break;
        case CsvRowsEnd::Unclosed:
            judged.end = text.size() - rest <= CsvReader::MaxRowBytes + 1 ? RowsEnd::Unclosed : RowsEnd::Overlong;
            break;
        case CsvRowsEnd::Stopped: judged.end = RowsEnd::Overlong; break;
        }
        judged.rows = rows;
        if (answer.home)
            judged.results.swap(results);
    }

    // The value of a field in UTF-8; an unquoted field of a UTF-8 table is its own value.
    std::string_view Decoded(std::string_view field, RowScratch& scratch) const
    {
        std::string_view value = field;
        if (!field.empty() && field.front() == '"') {
            CsvFieldValue(field, scratch.cell);
            value = scratch.cell;
        }
        if (!m_gbk || IsAscii(value))
            return value;
        scratch.decoder.Decode(value, scratch.decoded);
        return scratch.decoded;
    }

    // Appends UTF-8 text in the table's encoding.
    void AppendEncoded(std::string_view utf8, std::string& out, RowScratch& scratch) const
    {
        if (m_gbk)
            scratch.encoder.Append(utf8, out);
        else
            out.append(utf8);
    }

    // Finds the column by its name; the header row goes out with the answer columns' names.
    bool Header(const CsvRow& row, RowScratch& scratch)
    {
        if (!m_index) {
            for (std::size_t i = 0; i < row.fields.size() && !m_index; ++i)
                if (TrimWhiteSpace(Decoded(row.Field(i), scratch)) == TrimWhiteSpace(m_run.options.column))
                    m_index = i;
            if (!m_index) {
                ReportError(m_command, "the header row has no column named " + Quoted(m_run.options.column));
                return false;
            }
        }
        std::string& out = m_out.buffer();
        out.append(row.text);
        for (std::string_view name : m_run.columnNames) {
            out.push_back(m_delimiter);
            AppendCsvField(out, name, m_delimiter);
        }
        out.append(row.lineEnd);
        return true;
    }

    // Appends the row with its answers to out (nothing when the answer leaves it out); false,
    // with empty answer columns, when the row lacks the column.
    // owed is the line end of the row before, which lies right before this row and is not
    // written yet (empty when there is none): a common row goes out with it in one copy, and
    // leaves its own line end owed.
    bool AppendRow(const CsvRowSpan& row, std::string& out, RowScratch& scratch, const RowAnswerer& answer,
                   std::string_view& owed) const
    {
        // Most rows: an unquoted field of a UTF-8 table, answered as written, straight after the row.
        if (m_plain && row.hasField && (row.fieldBegin == row.fieldEnd || row.text[row.fieldBegin] != '"')) {
            out.append(owed.data() ? owed.data() : row.text.data(), owed.size() + row.text.size());
            owed = {};
            const std::size_t answerStart = out.size();
            const std::string_view value = row.text.substr(row.fieldBegin, row.fieldEnd - row.fieldBegin);
            if (answer.verifier && &out == answer.home) {
                answer.verifier->Verify(value);
                if (out.size() == answerStart) {
                    out.resize(answerStart - row.text.size());
                    return true;
                }
            } else if (!answer.answer(value, out)) {
                out.resize(answerStart - row.text.size());
                return true;
            }
            owed = row.lineEnd;
            return true;
        }
        out.append(owed);
        owed = {};
        return AppendOtherRow(row, out, scratch, answer);
    }

    // AppendRow of a row that lacks the field, or needs its value decoded or its answer encoded.
    [[gnu::noinline]] bool AppendOtherRow(const CsvRowSpan& row, std::string& out, RowScratch& scratch,
                                          const RowAnswerer& answer) const
    {
        if (!row.hasField) {
            out.append(row.text);
            out.append(m_run.columnNames.size(), m_delimiter);
            out.append(row.lineEnd);
            return false;
        }
        const std::string_view value = Decoded(row.text.substr(row.fieldBegin, row.fieldEnd - row.fieldBegin), scratch);
        if (!m_gbk && !m_run.mask) {
            // The answer in UTF-8 is the answer as written: straight after the row.
            const std::size_t rowStart = out.size();
            out.append(row.text);
            if (!answer.answer(value, out)) {
                out.resize(rowStart);
                return true;
            }
            AppendLineEnd(row.lineEnd, out);
            return true;
        }
        scratch.answer.clear();
        if (!answer.answer(value, scratch.answer))
            return true;
        if (m_run.mask)
            AppendMaskedRow(row, value, out, scratch);
        else
            out.append(row.text);
        AppendEncoded(scratch.answer, out, scratch);
        out.append(row.lineEnd);
        return true;
    }

    // A line end is one or two bytes, or none: no call of a copy.
    static void AppendLineEnd(std::string_view lineEnd, std::string& out)
    {
        for (const char c : lineEnd)
            out.push_back(c);
    }

    // The row with its number field masked, everything else as read.
    void AppendMaskedRow(const CsvRowSpan& row, std::string_view value, std::string& out, RowScratch& scratch) const
    {
        out.append(row.text.substr(0, row.fieldBegin));
        scratch.masked.clear();
        AppendEncoded(MaskNumber(TrimWhiteSpace(value), m_run.mask->front, m_run.mask->back), scratch.masked, scratch);
        AppendCsvField(out, scratch.masked, m_delimiter);
        out.append(row.text.substr(row.fieldEnd));
    }

    void ReportShort(std::size_t rowNumber, std::size_t fields)
    {
        m_anyShort = true;
        ReportError(m_command, "row " + std::to_string(rowNumber) + " has " + std::to_string(fields) +
                                   (fields == 1 ? " field" : " fields") + ", no column " +
                                   std::to_string(*m_index + 1) + ": its answer columns are left empty");
    }

    void ReportBrokenRow(std::size_t rowNumber, RowsEnd end)
    {
        const std::string problem = end == RowsEnd::Unclosed
                                        ? ": a quoted field is not closed at the end of the input"
                                        : " is longer than " + std::to_string(CsvReader::MaxRowBytes) +
                                              " bytes (is a quote not closed?)";
        ReportError(m_command, "row " + std::to_string(rowNumber) + problem +
                                   "; it and the rest of the input are written unchanged, without answers");
    }

    ExitStatus PassRest(CsvReader& reader)
    {
        m_out.Flush();
        if (reader.PassRest([&](std::string_view text) { m_out.Write(text); }) == CsvReader::Status::Error)
            return ReadFailed(reader.error());
        return ExitUsage;
    }

    ExitStatus ReadFailed(int error)
    {
        ReportError(m_command, std::string("cannot read standard input: ") + std::strerror(error));
        return ExitUsage;
    }

    const std::string& m_command;
    const TableRun& m_run;
    OutputSink& m_out;
    const char m_delimiter;
    bool m_gbk = false;
    bool m_plain = false;   // UTF-8 without a mask: the answer goes out as written
    CsvLineEnd m_lineEnd = CsvLineEnd::Lf;
    bool m_anyShort = false;
    std::optional<std::size_t> m_index;   // of the number field, once known
    // A row broke the dialect: the rest of the input goes out as read (set by the writing
    // thread, read by the others, which then judge no more).
    std::atomic<bool> m_passRaw = false;
};

}  // namespace

std::vector<OptionRule> WithColumnOptions(std::vector<OptionRule> rules)
{
    rules.insert(rules.end(), {ColumnOption, HeaderOption, DelimiterOption, EncodingOption});
    return rules;
}

bool ReadColumnOptions(const ParsedArguments& arguments, std::optional<ColumnOptions>& out, std::string& error)
{
    const auto column = arguments.Value(ColumnOption.name);
    if (!column) {
        // Without --column the other three would have no effect, so they are refused rather than
        // ignored. On success out is left untouched.
        for (const OptionRule& rule : {HeaderOption, DelimiterOption, EncodingOption}) {
            if (arguments.Has(rule.name)) {
                error = "--" + std::string(rule.name) + " describes the table of --column, which is not given";
                return false;
            }
        }
        return true;
    }
    ColumnOptions options;
    options.column = *column;
    options.header = arguments.Has(HeaderOption.name);
    // Digits must form a number from 1 up, so "0" fails, and so does one too large for 64 bits,
    // which is not tried as a name. Other text needs --header, and the empty text fails either
    // way.
    if (AllDigits(*column) ? !ParseUnsigned(*column, 1, ~0ULL) : (column->empty() || !options.header)) {
        error = "--column " + Quoted(*column) + " is neither a column number (from 1) nor, with --header, a name";
        return false;
    }
    if (!arguments.operands.empty()) {
        error = "--column reads the table from standard input: no NUMBER may be given";
        return false;
    }
    if (const auto delimiter = arguments.Value(DelimiterOption.name))
        if (!ReadDelimiter(*delimiter, options.delimiter, error))
            return false;
    if (const auto name = arguments.Value(EncodingOption.name)) {
        options.encoding = EncodingNamed(*name);
        // Without this test an unknown name would look like a missing option and the encoding
        // would be detected silently.
        if (!options.encoding) {
            error = "--encoding " + Quoted(*name) + " is neither utf-8 nor gbk";
            return false;
        }
    }
    // out is set only after the last check, so a failed call leaves it as it was.
    out = std::move(options);
    return true;
}

std::string ColumnOptionsHelp(std::size_t column)
{
    std::string help;
    AppendOptionHelp(help, "column N|NAME",
                     "read a table (CSV) from standard input and judge its\n"
                     "column N (from 1) or, with --header, the column named NAME:\n"
                     "every row is written unchanged with the answer columns\n"
                     "appended",
                     column);
    AppendOptionHelp(help, "header", "the first row names the columns; the answer columns'\nnames are appended to it",
                     column);
    AppendOptionHelp(help, "delimiter C", "the table's delimiter (default ','; tab: --delimiter tab)", column);
    AppendOptionHelp(help, "encoding E",
                     "utf-8 or gbk; by default told from the first 256 KiB (UTF-8\n"
                     "when they are UTF-8 or begin with its byte-order mark, else\n"
                     "GBK). The output keeps the input's encoding",
                     column);
    return help;
}

ExitStatus RunTable(int fd, const std::string& command, const TableRun& run, OutputSink& out)
{
    return TableRows(command, run, out).Run(fd);
}

}  // namespace velmora
