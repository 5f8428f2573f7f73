#pragma once
// The one list of answer columns: for each kind of line, the columns in their one order, each
// with its name, when it is present, which answers have it and what its text is made of. The
// CSV writer writes them after the number (their names are its header), --column appends them
// to every row (their names to the header row), the TSV writer's fields and the JSON writer's
// names follow them, and the help texts list them from here. Adding a column is a row in the
// list of its kind and its value in AnswerValues, set by the Set function of each answer that
// has it (docs/changing.md).
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// Which answers have the column's field. TSV and JSON lines hold the fields their answer has;
// CSV and --column rows hold every column, empty where the answer has no such field, so that
// the table stays rectangular.
enum class Carrier {
    Every,
    Passed,   // a valid verdict, a conversion made
    Failed,   // an invalid verdict, a refusal
};

// What a column's text is made of: the program's own words and digits, which no format
// escapes, or text read from the input or the region files, which may hold any bytes.
enum class Text { Own, Read };

struct AnswerColumnEntry {
    AnswerColumn column;
    const char* name;
    Presence when;
    Carrier carrier;
    Text text;
};

namespace answer_lists {

using enum AnswerColumn;
using enum Carrier;
using enum Text;

inline constexpr AnswerColumnEntry VerdictColumns[] = {
    {Normalized, "normalized", Presence::Normalize, Every, Read},
    {Verdict, "verdict", Presence::Always, Every, Own},
    {Place, "place", Presence::Always, Passed, Read},
    {Sex, "sex", Presence::Always, Passed, Own},
    {Birthday, "birthday", Presence::Always, Passed, Own},
    {Message, "message", Presence::Always, Failed, Own},
    {Reason, "reason", Presence::Always, Failed, Own},
    {Expected, "expected", Presence::Always, Failed, Own},
    {Age, "age", Presence::Age, Every, Own},
    {Region, "region", Presence::Note, Passed, Own},
};

// Generated numbers are valid: no failure's columns.
inline constexpr AnswerColumnEntry GenerationColumns[] = {
    {Verdict, "verdict", Presence::Always, Every, Own},
    {Place, "place", Presence::Always, Passed, Read},
    {Sex, "sex", Presence::Always, Passed, Own},
    {Birthday, "birthday", Presence::Always, Passed, Own},
};

inline constexpr AnswerColumnEntry ConversionColumns[] = {
    {Normalized, "normalized", Presence::Normalize, Every, Read},
    {Verdict, "verdict", Presence::Always, Every, Own},
    {Converted, "converted", Presence::Always, Passed, Own},
    {Message, "message", Presence::Always, Failed, Own},
    {Reason, "reason", Presence::Always, Failed, Own},
    {Expected, "expected", Presence::Always, Failed, Own},
};

}  // namespace answer_lists

// What a run asks for beyond the fixed columns.
struct AnswerChoice {
    bool normalize = false;
    bool age = false;
    bool note = false;
};

// Every column of a kind of lines (Verdict, Generation or Conversion; Lookup has none), in order.
constexpr std::span<const AnswerColumnEntry> AnswerColumnList(LineKind kind)
{
    switch (kind) {
    case LineKind::Verdict: return answer_lists::VerdictColumns;
    case LineKind::Generation: return answer_lists::GenerationColumns;
    case LineKind::Conversion: return answer_lists::ConversionColumns;
    case LineKind::Lookup: break;
    }
    return {};
}

constexpr bool Present(Presence when, const AnswerChoice& choice)
{
    switch (when) {
    case Presence::Always: return true;
    case Presence::Normalize: return choice.normalize;
    case Presence::Age: return choice.age;
    case Presence::Note: return choice.note;
    }
    return false;
}

// The columns present under choice, in order.
std::vector<AnswerColumn> AnswerColumnsOf(LineKind kind, const AnswerChoice& choice);
constexpr const char* AnswerColumnName(AnswerColumn column)
{
    for (const LineKind kind : {LineKind::Verdict, LineKind::Conversion})
        for (const AnswerColumnEntry& entry : AnswerColumnList(kind))
            if (entry.column == column)
                return entry.name;
    return "";
}
// The names of the columns present, each after separator (",verdict,place,...").
std::string AnswerColumnNames(LineKind kind, const AnswerChoice& choice, char separator);
// The list for a help text: every column, a conditional one in brackets ("[normalized] verdict ...").
std::string AnswerColumnsHelp(LineKind kind);
// The columns that every answer of carrier has in the list of kind (those always present), in
// order: the fields the help texts show of such a line.
std::vector<AnswerColumnEntry> FixedColumnsOf(LineKind kind, Carrier carrier);
// How many of the present columns come after column (which is present).
std::size_t ColumnsAfter(std::span<const AnswerColumn> columns, AnswerColumn column);

// The text of each column of one line; empty where the line has no such field.
struct AnswerValues {
    std::string_view normalized, verdict, place, sex, birthday, converted, message, reason, expected, age, region;
};

constexpr std::string_view ValueOf(AnswerColumn column, const AnswerValues& values)
{
    switch (column) {
    case AnswerColumn::Normalized: return values.normalized;
    case AnswerColumn::Verdict: return values.verdict;
    case AnswerColumn::Place: return values.place;
    case AnswerColumn::Sex: return values.sex;
    case AnswerColumn::Birthday: return values.birthday;
    case AnswerColumn::Converted: return values.converted;
    case AnswerColumn::Message: return values.message;
    case AnswerColumn::Reason: return values.reason;
    case AnswerColumn::Expected: return values.expected;
    case AnswerColumn::Age: return values.age;
    case AnswerColumn::Region: return values.region;
    }
    return {};
}

// The verdict column's word of an answer, which its list and carrier tell: valid, invalid,
// converted or refused.
constexpr std::string_view VerdictWord(LineKind kind, Carrier carrier)
{
    if (kind == LineKind::Conversion)
        return carrier == Carrier::Passed ? "converted" : "refused";
    return carrier == Carrier::Passed ? "valid" : "invalid";
}

// Each Set function sets the columns of one kind of answer: those of its carrier (Carrier) and,
// for the extras, those of every answer.

// Sets the values of a line's extras (the normalized number, the age), empty where not asked
// for; the age's text goes into ageText, which must outlive the values.
inline void SetExtraValues(AnswerValues& values, const AnswerExtras* extras, std::string& ageText)
{
    values.normalized = extras && extras->normalize ? extras->normalized : std::string_view();
    ageText.clear();
    if (extras && extras->age && extras->years)
        ageText = std::to_string(*extras->years);
    values.age = ageText;
}

// The values of a line's extras, the others empty.
inline AnswerValues ExtraValues(const AnswerExtras* extras, std::string& ageText)
{
    AnswerValues values;
    SetExtraValues(values, extras, ageText);
    return values;
}

// The values of a valid verdict, after its extras, without the region note's text.
inline void SetValidFields(AnswerValues& values, const ResultFields& fields)
{
    values.verdict = VerdictWord(LineKind::Verdict, Carrier::Passed);
    values.place = fields.place;
    values.sex = fields.sex;
    values.birthday = fields.birthday;
}

// The same with the note's text, which goes into noteText.
void SetValidValues(AnswerValues& values, const ResultFields& fields, const RegionNote* note, std::string& noteText);

// The values of a failure; the check character goes into expected.
inline void SetInvalidValues(AnswerValues& values, const Verdict& verdict, char (&expected)[2])
{
    const bool check = verdict.reason == VerifyReason::CheckChar && verdict.expectedCheck != '\0';
    expected[0] = verdict.expectedCheck;
    expected[1] = '\0';
    values.verdict = VerdictWord(LineKind::Verdict, Carrier::Failed);
    values.message = verdict.message ? verdict.message : "";
    values.reason = VerifyReasonName(verdict.reason);
    values.expected = std::string_view(expected, check ? 1 : 0);
}

// The values of a conversion made and of one refused.
inline void SetConvertedValues(AnswerValues& values, std::string_view converted)
{
    values.verdict = VerdictWord(LineKind::Conversion, Carrier::Passed);
    values.converted = converted;
}

inline void SetRefusedValues(AnswerValues& values, std::string_view message, std::string_view reason)
{
    values.verdict = VerdictWord(LineKind::Conversion, Carrier::Failed);
    values.message = message;
    values.reason = reason;
    values.expected = {};
}

// What a line of a writer's own is asked for: the extras of the run, the note when given.
inline AnswerChoice ChoiceOf(const AnswerExtras* extras, const RegionNote* note)
{
    return {extras && extras->normalize, extras && extras->age, note != nullptr};
}

// The values of the line a writer writes, kept from line to line, with the texts they point
// into. A line sets the values its answer has, which are all that it writes (the others may
// hold those of an earlier line).
struct LineValues {
    AnswerValues values;
    std::string age;
    std::string note;
    char expected[2] = {};
};

// A short text joined from parts when a writer is compiled: a field's name with the separators
// around it, or a field of a fixed word.
struct JoinedText {
    char text[48] = {};
    std::size_t size = 0;

    constexpr JoinedText(std::initializer_list<std::string_view> parts)
    {
        for (const std::string_view part : parts)
            for (const char c : part)
                text[size++] = c;
    }
    std::string_view view() const { return {text, size}; }
};

// Appends each column's value, after the delimiter, as a field of a delimited table
// (AppendCsvField).
void AppendAnswerColumns(std::string& out, char delimiter, std::span<const AnswerColumn> columns,
                         const AnswerValues& values);

// Calls write.template operator()<entry.column, entry.text>() for each entry of the list of Kind that
// carrier's answers have (every entry for Carrier::Every) and that is present under choice, in
// the list's order. The list is walked when the writer is compiled: a line pays only the test of
// a conditional column's presence, as if its fields were written by hand.
template <LineKind Kind, Carrier By, typename Write>
inline void ForEachColumn(const AnswerChoice& choice, Write&& write)
{
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                constexpr AnswerColumnEntry entry = AnswerColumnList(Kind)[I];
                if constexpr (By == Carrier::Every || entry.carrier == Carrier::Every || entry.carrier == By) {
                    if (Present(entry.when, choice))
                        write.template operator()<entry.column, entry.text>();
                }
            }(),
            ...);
    }(std::make_index_sequence<AnswerColumnList(Kind).size()>());
}

}  // namespace velmora
