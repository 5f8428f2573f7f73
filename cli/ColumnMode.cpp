#include "ColumnMode.h"

#include <cstring>

#include "CsvField.h"
#include "CsvReader.h"
#include "Diagnostics.h"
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
            return ReadFailed(reader);
        m_gbk = m_run.options.encoding.value_or(DetectEncoding(sample, endOfInput)) == TableEncoding::Gbk;
        reader.SetGbk(m_gbk);
        if (m_run.encodingRead)
            *m_run.encodingRead = m_gbk ? TableEncoding::Gbk : TableEncoding::Utf8;
        reader.SetLineEnd(DetectLineEnd(sample));
        reader.SetByteOrderMark(!m_gbk && sample.starts_with(Utf8ByteOrderMark));
        if (AllDigits(m_run.options.column))
            m_index = static_cast<std::size_t>(ParseUnsigned(m_run.options.column, 1, ~0ULL).value_or(1) - 1);

        CsvRow row;
        while (!m_out.failed()) {
            switch (reader.Next(row)) {
            case CsvReader::Status::Row:
                if (m_run.options.header && row.number == 1) {
                    if (!Header(row))
                        return ExitUsage;
                } else {
                    Data(row);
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
                return PassRest(reader, ": a quoted field is not closed at the end of the input");
            case CsvReader::Status::Overlong:
                return PassRest(reader, " is longer than " + std::to_string(CsvReader::MaxRowBytes) +
                                            " bytes (is a quote not closed?)");
            case CsvReader::Status::Error:
                return ReadFailed(reader);
            }
        }
        return ExitOk;   // output failed: RunCommand reports it
    }

private:
    std::string_view Decoded(std::string_view field)
    {
        CsvFieldValue(field, m_cell);
        if (!m_gbk || IsAscii(m_cell))
            return m_cell;
        m_decoder.Decode(m_cell, m_decoded);
        return m_decoded;
    }

    // Appends UTF-8 text in the table's encoding.
    void AppendEncoded(std::string_view utf8, std::string& out)
    {
        if (m_gbk)
            m_encoder.Append(utf8, out);
        else
            out.append(utf8);
    }

    // Finds the column by its name; the header row goes out with the answer columns' names.
    bool Header(const CsvRow& row)
    {
        if (!m_index) {
            for (std::size_t i = 0; i < row.fields.size() && !m_index; ++i)
                if (TrimWhiteSpace(Decoded(row.Field(i))) == TrimWhiteSpace(m_run.options.column))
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

    void Data(const CsvRow& row)
    {
        std::string& out = m_out.buffer();
        if (*m_index >= row.fields.size()) {
            m_anyShort = true;
            ReportError(m_command, "row " + std::to_string(row.number) + " has " + std::to_string(row.fields.size()) +
                                       (row.fields.size() == 1 ? " field" : " fields") + ", no column " +
                                       std::to_string(*m_index + 1) + ": its answer columns are left empty");
            out.append(row.text);
            out.append(m_run.columnNames.size(), m_delimiter);
            out.append(row.lineEnd);
            return;
        }
        const std::string_view value = Decoded(row.Field(*m_index));
        m_answer.clear();
        if (!m_run.answer(value, m_answer))
            return;
        if (m_run.mask)
            AppendMaskedRow(row, value, out);
        else
            out.append(row.text);
        AppendEncoded(m_answer, out);
        out.append(row.lineEnd);
    }

    // The row with its number field masked, everything else as read.
    void AppendMaskedRow(const CsvRow& row, std::string_view value, std::string& out)
    {
        const auto [begin, end] = row.fields[*m_index];
        out.append(row.text.substr(0, begin));
        m_masked.clear();
        AppendEncoded(MaskNumber(TrimWhiteSpace(value), m_run.mask->front, m_run.mask->back), m_masked);
        AppendCsvField(out, m_masked, m_delimiter);
        out.append(row.text.substr(end));
    }

    ExitStatus PassRest(CsvReader& reader, const std::string& problem)
    {
        ReportError(m_command, "row " + std::to_string(reader.rowNumber()) + problem +
                                   "; it and the rest of the input are written unchanged, without answers");
        m_out.Flush();
        if (reader.PassRest([&](std::string_view text) { m_out.Write(text); }) == CsvReader::Status::Error)
            return ReadFailed(reader);
        return ExitUsage;
    }

    ExitStatus ReadFailed(const CsvReader& reader)
    {
        ReportError(m_command, std::string("cannot read standard input: ") + std::strerror(reader.error()));
        return ExitUsage;
    }

    const std::string& m_command;
    const TableRun& m_run;
    OutputSink& m_out;
    const char m_delimiter;
    bool m_gbk = false;
    bool m_anyShort = false;
    std::optional<std::size_t> m_index;   // of the number field, once known
    GbkDecoder m_decoder;
    GbkEncoder m_encoder;
    std::string m_cell;
    std::string m_decoded;
    std::string m_answer;
    std::string m_masked;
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
