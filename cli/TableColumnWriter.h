#pragma once
// The answer columns appended to each row of a table (idcard verify/convert/lookup --column):
// the fields of a verdict, conversion or lookup, each after the table's delimiter and quoted as its
// dialect needs (AppendCsvField), without a line end: the row's own bytes come before them
// and its own line end after them. Every row gets the same columns, empty where an answer has
// no such field, so that the table stays rectangular.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LineWriter.h"
#include "OutputFormat.h"

namespace velmora {

struct TableLayout {
    char delimiter = ',';
    LineKind kind = LineKind::Verdict;   // Verdict, Conversion or Lookup
    bool normalize = false;              // a column of the normalized number, first
    bool age = false;                    // an age column (verdicts)
    bool note = false;                   // a region column, last (verdicts under widened rules)
};

// The names of the answer columns in order, as appended to a header row: for verdicts and
// conversions those of AnswerColumns.h, for lookups place [region].
std::vector<std::string_view> AnswerColumnNames(const TableLayout& layout);

std::unique_ptr<LineWriter> MakeTableColumnWriter(std::string& out, const TableLayout& layout);

}  // namespace velmora
