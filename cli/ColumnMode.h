#pragma once
// --column: the numbers are one column of a table on standard input (CSV, or any one-byte
// delimiter), and every row is written out as it was read, byte for byte, with the answer
// columns appended in the table's own dialect and encoding.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "Command.h"
#include "LineWriter.h"
#include "OutputSink.h"
#include "TableEncoding.h"

namespace velmora {

struct ColumnOptions {
    std::string column;                     // a column number from 1, or a name of the header row
    bool header = false;                    // the first row names the columns
    char delimiter = ',';
    std::optional<TableEncoding> encoding;  // nothing: told from the first bytes of the input
};

// rules with --column, --header, --delimiter and --encoding added.
std::vector<OptionRule> WithColumnOptions(std::vector<OptionRule> rules);
// The options when --column is given, nothing otherwise; false with a usage message.
bool ReadColumnOptions(const ParsedArguments& arguments, std::optional<ColumnOptions>& out, std::string& error);
// The --help lines of the options, each indented by two spaces, its words from column on.
std::string ColumnOptionsHelp(std::size_t column);

// The answer for the value of a row's number field (decoded to UTF-8): the answer columns,
// in UTF-8, appended to answer; false when the row is left out (--invalid-only).
using RowAnswer = std::function<bool(std::string_view value, std::string& answer)>;

class LineVerifier;

// An answer and, when it has one, the text it writes into anyway (handed that text, it lends
// none): the rows of a block are built in it. When the answer is a verifier's verdict, the
// verifier is given too, and the rows built in home call it without the answer between.
struct RowAnswerer {
    RowAnswer answer;
    std::string* home = nullptr;
    LineVerifier* verifier = nullptr;   // whose out() is home
};

struct TableRun {
    ColumnOptions options;
    std::vector<std::string_view> columnNames;   // of the answer columns
    std::optional<MaskWidths> mask;              // the number field is written masked
    RowAnswerer answer;
    TableEncoding* encodingRead = nullptr;  // when given, set to the encoding of the table
    // When it holds two or more: the answers of as many threads, each used by one only, that
    // the rows are judged on (in blocks, written in the table's order); answer then serves the
    // rows read before them and those that span two blocks, on the thread that writes.
    std::vector<RowAnswerer> threadAnswers;
};

// Reads the table from fd and writes its rows, with the answers, to out. A row without the
// column is written with empty answer columns and reported; a row that breaks the dialect
// ends the reading: it is reported and the rest of the input is written unchanged. ExitOk,
// ExitNotValid when some row lacked the column, ExitUsage after reporting an error that
// stopped the run.
ExitStatus RunTable(int fd, const std::string& command, const TableRun& run, OutputSink& out);

}  // namespace velmora
