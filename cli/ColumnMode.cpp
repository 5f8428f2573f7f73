#include "ColumnMode.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "CsvField.h"
#include "CsvReader.h"
#include "Diagnostics.h"
#include "OrderedBlocks.h"
#include "OptionHelp.h"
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
    if (text == "tab" || text == "\\t") {
        delimiter = '\t';
        return true;
    }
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
};

// A block of whole rows of the table and what its thread made of them.
struct TableBlock {
    std::string text;
    bool cutLong = false;   // cut inside a row longer than a row may be
    std::string results;
    std::size_t rows = 0;
    std::vector<std::pair<std::size_t, std::size_t>> shortRows;   // row (within the block), its fields
    CsvReader::Status status = CsvReader::Status::End;   // Unclosed or Overlong: the row at badOffset
    std::size_t badOffset = 0;
};

// Blocks of about this size go to the threads.
constexpr std::size_t TableBlockBytes = 256 * 1024;

// Writes the rows of one run.
class TableRows {
public:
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
        reader.SetGbk(m_gbk);
        if (m_run.encodingRead)
            *m_run.encodingRead = m_gbk ? TableEncoding::Gbk : TableEncoding::Utf8;
        m_lineEnd = DetectLineEnd(sample);
        reader.SetLineEnd(m_lineEnd);
        const bool byteOrderMark = !m_gbk && sample.starts_with(Utf8ByteOrderMark);
        reader.SetByteOrderMark(byteOrderMark);
        if (AllDigits(m_run.options.column))
            m_index = static_cast<std::size_t>(ParseUnsigned(m_run.options.column, 1, ~0ULL).value_or(1) - 1);
        const bool threads = m_run.threadAnswers.size() > 1 && !reader.leadBytesMatter() && !byteOrderMark;

        CsvRow row;
        RowScratch scratch;
        while (!m_out.failed()) {
            // Once the header is read (or when there is none), the threads take the other rows.
            if (threads && (!m_run.options.header || reader.rowNumber() > 0))
                return RunOnThreads(fd, reader);
            switch (reader.Next(row)) {
            case CsvReader::Status::Row:
                if (m_run.options.header && row.number == 1) {
                    if (!Header(row, scratch))
                        return ExitUsage;
                } else if (!AppendRow(row, m_out.buffer(), scratch, m_run.answer)) {
                    ReportShort(row.number, row.fields.size());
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
                ReportBrokenRow(reader.rowNumber(), CsvReader::Status::Unclosed);
                return PassRest(reader);
            case CsvReader::Status::Overlong:
                ReportBrokenRow(reader.rowNumber(), CsvReader::Status::Overlong);
                return PassRest(reader);
            case CsvReader::Status::Error:
                return ReadFailed(reader.error());
            }
        }
        return ExitOk;   // output failed: RunCommand reports it
    }

private:
    // The rest of the input in blocks of whole rows (cut where CsvRowEnds finds row ends),
    // judged on the threads of m_run.threadAnswers and written in order.
    ExitStatus RunOnThreads(int fd, CsvReader& reader)
    {
        const std::size_t threads = m_run.threadAnswers.size();
        std::vector<RowScratch> scratch(threads);
        std::size_t rowsBefore = reader.rowNumber();
        bool passRaw = false;
        OrderedBlocks<TableBlock> blocks(
            threads, [&](std::size_t thread, TableBlock& block) { JudgeBlock(block, scratch[thread], m_run.threadAnswers[thread]); },
            [&](TableBlock& block) {
                if (passRaw) {
                    m_out.Write(block.text);
                    return !m_out.failed();
                }
                for (const auto& [number, fields] : block.shortRows)
                    ReportShort(rowsBefore + number, fields);
                m_out.Write(block.results);
                if (block.status != CsvReader::Status::End) {
                    ReportBrokenRow(rowsBefore + block.rows + 1, block.status);
                    m_out.Write(std::string_view(block.text).substr(block.badOffset));
                    passRaw = true;
                }
                rowsBefore += block.rows;
                m_out.Commit();
                return !m_out.failed();
            });
        std::string pending = reader.TakeBuffered();
        CsvRowEnds ends(m_delimiter, m_lineEnd == CsvLineEnd::Cr ? '\r' : '\n');
        std::size_t scanned = 0;
        std::size_t lastEnd = 0;
        bool ended = false;
        int readError = 0;
        while (!blocks.stopped()) {
            if (const std::size_t end = ends.LastEnd(pending, scanned))
                lastEnd = end;
            scanned = pending.size();
            // A row longer than a row may be is handed over cut (after the whole rows before it):
            // its thread finds it overlong.
            const bool tooLong = pending.size() - lastEnd > CsvReader::MaxRowBytes + 2;
            if (!ended && lastEnd < TableBlockBytes && !tooLong) {
                if (!ReadMore(fd, pending, ended, readError))
                    break;
                continue;
            }
            const std::size_t cut = ended || lastEnd == 0 ? pending.size() : lastEnd;
            if (cut == 0)
                break;
            TableBlock& block = blocks.Free();
            block.text.assign(pending, 0, cut);
            block.cutLong = !ended && lastEnd == 0;
            blocks.Submit();
            pending.erase(0, cut);
            scanned = pending.size();
            lastEnd = 0;
            if (ended)
                break;
        }
        blocks.Finish();
        if (readError)
            return ReadFailed(readError);
        if (!passRaw)
            return m_anyShort ? ExitNotValid : ExitOk;
        // The rest of the input unchanged, after the row that broke the dialect.
        m_out.Write(pending);
        while (!ended && !m_out.failed()) {
            pending.clear();
            if (!ReadMore(fd, pending, ended, readError))
                return ReadFailed(readError);
            m_out.Write(pending);
        }
        return ExitUsage;
    }

    // Appends a block's worth of input to text; false on a read error.
    static bool ReadMore(int fd, std::string& text, bool& ended, int& error)
    {
        const std::size_t filled = text.size();
        text.resize(filled + TableBlockBytes);
        ssize_t got;
        do
            got = ::read(fd, text.data() + filled, TableBlockBytes);
        while (got < 0 && errno == EINTR);
        text.resize(filled + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got < 0)
            error = errno;
        ended = got == 0;
        return got >= 0;
    }

    void JudgeBlock(TableBlock& block, RowScratch& scratch, const RowAnswer& answer)
    {
        block.results.clear();
        block.rows = 0;
        block.shortRows.clear();
        block.status = CsvReader::Status::End;
        // The reader holds the text while it reads, and gives it back for the writing.
        CsvReader reader(std::move(block.text), m_delimiter);
        const auto giveBack = [&] { block.text = reader.ReleaseText(); };
        reader.SetGbk(m_gbk);
        reader.SetLineEnd(m_lineEnd);
        CsvRow row;
        for (;;) {
            const CsvReader::Status status = reader.Next(row);
            if (status == CsvReader::Status::Row) {
                ++block.rows;
                if (!AppendRow(row, block.results, scratch, answer))
                    block.shortRows.emplace_back(row.number, row.fields.size());
                continue;
            }
            if (status != CsvReader::Status::End) {
                // A row cut for its length is overlong, whether or not a quote was open in it.
                block.status = block.cutLong ? CsvReader::Status::Overlong : status;
                block.badOffset = reader.unreadOffset();
            }
            giveBack();
            return;
        }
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
    bool AppendRow(const CsvRow& row, std::string& out, RowScratch& scratch, const RowAnswer& answer) const
    {
        if (*m_index >= row.fields.size()) {
            out.append(row.text);
            out.append(m_run.columnNames.size(), m_delimiter);
            out.append(row.lineEnd);
            return false;
        }
        const std::string_view value = Decoded(row.Field(*m_index), scratch);
        if (!m_gbk && !m_run.mask) {
            // The answer in UTF-8 is the answer as written: straight after the row.
            const std::size_t rowStart = out.size();
            out.append(row.text);
            if (!answer(value, out)) {
                out.resize(rowStart);
                return true;
            }
            out.append(row.lineEnd);
            return true;
        }
        scratch.answer.clear();
        if (!answer(value, scratch.answer))
            return true;
        if (m_run.mask)
            AppendMaskedRow(row, value, out, scratch);
        else
            out.append(row.text);
        AppendEncoded(scratch.answer, out, scratch);
        out.append(row.lineEnd);
        return true;
    }

    // The row with its number field masked, everything else as read.
    void AppendMaskedRow(const CsvRow& row, std::string_view value, std::string& out, RowScratch& scratch) const
    {
        const auto [begin, end] = row.fields[*m_index];
        out.append(row.text.substr(0, begin));
        scratch.masked.clear();
        AppendEncoded(MaskNumber(TrimWhiteSpace(value), m_run.mask->front, m_run.mask->back), scratch.masked, scratch);
        AppendCsvField(out, scratch.masked, m_delimiter);
        out.append(row.text.substr(end));
    }

    void ReportShort(std::size_t rowNumber, std::size_t fields)
    {
        m_anyShort = true;
        ReportError(m_command, "row " + std::to_string(rowNumber) + " has " + std::to_string(fields) +
                                   (fields == 1 ? " field" : " fields") + ", no column " +
                                   std::to_string(*m_index + 1) + ": its answer columns are left empty");
    }

    void ReportBrokenRow(std::size_t rowNumber, CsvReader::Status status)
    {
        const std::string problem = status == CsvReader::Status::Unclosed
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
    CsvLineEnd m_lineEnd = CsvLineEnd::Lf;
    bool m_anyShort = false;
    std::optional<std::size_t> m_index;   // of the number field, once known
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
        if (!options.encoding) {
            error = "--encoding " + Quoted(*name) + " is neither utf-8 nor gbk";
            return false;
        }
    }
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
