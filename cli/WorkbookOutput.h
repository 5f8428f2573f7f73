#pragma once
// --xlsx FILE: the rows a run writes as CSV (generate's lines, verify's table) go into a
// workbook instead of standard output, every cell as text, so that a spreadsheet keeps all 18
// characters of a number. The workbook is written beside FILE under a temporary name and
// renamed to FILE once complete: a failed run leaves no half-written file, and an existing FILE
// is replaced only with --force.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "Command.h"
#include "OutputSink.h"
#include "TableEncoding.h"

namespace velmora {

struct WorkbookTarget {
    std::string path;
    bool force = false;
};

// rules with --xlsx and --force added.
std::vector<OptionRule> WithWorkbookOptions(std::vector<OptionRule> rules);
// The target when --xlsx is given, nothing otherwise; false with a usage message.
bool ReadWorkbookOptions(const ParsedArguments& arguments, std::optional<WorkbookTarget>& out, std::string& error);
// The --help lines of the options, each indented by two spaces, its words from column on.
std::string WorkbookOptionsHelp(std::size_t column);

// How the rows a run writes are laid out; the run tells before it returns.
struct WorkbookRows {
    char delimiter = ',';
    bool header = true;  // the first row names the columns
    TableEncoding encoding = TableEncoding::Utf8;
};

using WorkbookProducer = std::function<ExitStatus(OutputSink& out, WorkbookRows& rows)>;

// Runs produce with a sink in memory and writes its rows as the workbook. The run's status, or
// ExitUsage once an error is reported: then no workbook is written (also when the run itself
// ended with ExitUsage).
ExitStatus WriteWorkbook(const std::string& command, const WorkbookTarget& target, const WorkbookProducer& produce);

}  // namespace velmora
