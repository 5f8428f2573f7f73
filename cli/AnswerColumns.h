#pragma once
// The one list of answer columns: for each kind of line, the columns in their one order, each
// with its name and when it is present. The CSV writer writes them after the number (their
// names are its header), --column appends them to every row (their names to the header row),
// the TSV writer's fields and the JSON writer's names follow them, and the help texts list
// them from here. Adding a column is a row in AnswerColumnList (AnswerColumns.cpp) and its value
// in AnswerValues, filled by the writers.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "LineWriter.h"

namespace velmora {

enum class AnswerColumn { Normalized, Verdict, Place, Sex, Birthday, Converted, Message, Reason, Expected, Age, Region };

// When a column is there.
enum class Presence {
    Always,
    Normalize,   // --normalize
    Age,         // --age
    Note,        // the region note: widened region rules, or always in CSV (empty for a code in force)
};

struct AnswerColumnEntry {
    AnswerColumn column;
    const char* name;
    Presence when;
};

// What a run asks for beyond the fixed columns.
struct AnswerChoice {
    bool normalize = false;
    bool age = false;
    bool note = false;
};

// Every column of a kind of lines (Verdict, Generation or Conversion; Lookup has none), in order.
std::span<const AnswerColumnEntry> AnswerColumnList(LineKind kind);
// The columns present under choice, in order.
std::vector<AnswerColumn> AnswerColumnsOf(LineKind kind, const AnswerChoice& choice);
const char* AnswerColumnName(AnswerColumn column);
// The names of the columns present, each after separator (",verdict,place,...").
std::string AnswerColumnNames(LineKind kind, const AnswerChoice& choice, char separator);
// The list for a help text: every column, a conditional one in brackets ("[normalized] verdict ...").
std::string AnswerColumnsHelp(LineKind kind);
// How many of the present columns come after column (which is present).
std::size_t ColumnsAfter(std::span<const AnswerColumn> columns, AnswerColumn column);

// The text of each column of one line; empty where the line has no such field.
struct AnswerValues {
    std::string_view normalized, verdict, place, sex, birthday, converted, message, reason, expected, age, region;
};

// The values of a line's extras (normalized number, age); the age's text goes into ageText,
// which must outlive the values.
AnswerValues ExtraValues(const AnswerExtras* extras, std::string& ageText);
// The values of a valid verdict, after its extras; the note's text goes into noteText.
void SetValidValues(AnswerValues& values, const ResultFields& fields, const RegionNote* note, std::string& noteText);
// The values of a failure; the check character goes into expected.
void SetInvalidValues(AnswerValues& values, const Verdict& verdict, char (&expected)[2]);

// Appends each column's value, after the delimiter, as a field of a delimited table
// (AppendCsvField).
void AppendAnswerColumns(std::string& out, char delimiter, std::span<const AnswerColumn> columns,
                         const AnswerValues& values);

}  // namespace velmora
