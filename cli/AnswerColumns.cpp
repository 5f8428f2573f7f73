#include "AnswerColumns.h"

#include "CsvField.h"

namespace velmora {

namespace {

using enum AnswerColumn;

constexpr AnswerColumnEntry VerdictColumns[] = {
    {Normalized, "normalized", Presence::Normalize},
    {Verdict, "verdict", Presence::Always},
    {Place, "place", Presence::Always},
    {Sex, "sex", Presence::Always},
    {Birthday, "birthday", Presence::Always},
    {Message, "message", Presence::Always},
    {Reason, "reason", Presence::Always},
    {Expected, "expected", Presence::Always},
    {Age, "age", Presence::Age},
    {Region, "region", Presence::Note},
};

// Generated numbers are valid: no failure's columns.
constexpr AnswerColumnEntry GenerationColumns[] = {
    {Verdict, "verdict", Presence::Always},
    {Place, "place", Presence::Always},
    {Sex, "sex", Presence::Always},
    {Birthday, "birthday", Presence::Always},
};

constexpr AnswerColumnEntry ConversionColumns[] = {
    {Normalized, "normalized", Presence::Normalize},
    {Verdict, "verdict", Presence::Always},
    {Converted, "converted", Presence::Always},
    {Message, "message", Presence::Always},
    {Reason, "reason", Presence::Always},
    {Expected, "expected", Presence::Always},
};

bool Present(Presence when, const AnswerChoice& choice)
{
    switch (when) {
    case Presence::Always: return true;
    case Presence::Normalize: return choice.normalize;
    case Presence::Age: return choice.age;
    case Presence::Note: return choice.note;
    }
    return false;
}

std::string_view ValueOf(AnswerColumn column, const AnswerValues& values)
{
    switch (column) {
    case Normalized: return values.normalized;
    case Verdict: return values.verdict;
    case Place: return values.place;
    case Sex: return values.sex;
    case Birthday: return values.birthday;
    case Converted: return values.converted;
    case Message: return values.message;
    case Reason: return values.reason;
    case Expected: return values.expected;
    case Age: return values.age;
    case Region: return values.region;
    }
    return {};
}

}  // namespace

std::span<const AnswerColumnEntry> AnswerColumnList(LineKind kind)
{
    switch (kind) {
    case LineKind::Verdict: return VerdictColumns;
    case LineKind::Generation: return GenerationColumns;
    case LineKind::Conversion: return ConversionColumns;
    case LineKind::Lookup: break;
    }
    return {};
}

std::vector<AnswerColumn> AnswerColumnsOf(LineKind kind, const AnswerChoice& choice)
{
    std::vector<AnswerColumn> columns;
    for (const AnswerColumnEntry& entry : AnswerColumnList(kind))
        if (Present(entry.when, choice))
            columns.push_back(entry.column);
    return columns;
}

const char* AnswerColumnName(AnswerColumn column)
{
    for (const AnswerColumnEntry& entry : VerdictColumns)
        if (entry.column == column)
            return entry.name;
    return column == Converted ? "converted" : "";
}

std::string AnswerColumnNames(LineKind kind, const AnswerChoice& choice, char separator)
{
    std::string names;
    for (const AnswerColumn column : AnswerColumnsOf(kind, choice))
        names.append(1, separator).append(AnswerColumnName(column));
    return names;
}

std::string AnswerColumnsHelp(LineKind kind)
{
    std::string help;
    for (const AnswerColumnEntry& entry : AnswerColumnList(kind)) {
        if (!help.empty())
            help.push_back(' ');
        const bool always = entry.when == Presence::Always;
        help.append(always ? "" : "[").append(entry.name).append(always ? "" : "]");
    }
    return help;
}

std::size_t ColumnsAfter(std::span<const AnswerColumn> columns, AnswerColumn column)
{
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == column)
            return columns.size() - i - 1;
    return 0;
}

AnswerValues ExtraValues(const AnswerExtras* extras, std::string& ageText)
{
    AnswerValues values;
    ageText.clear();
    if (extras && extras->normalize)
        values.normalized = extras->normalized;
    if (extras && extras->age && extras->years)
        ageText = std::to_string(*extras->years);
    values.age = ageText;
    return values;
}

void SetValidValues(AnswerValues& values, const ResultFields& fields, const RegionNote* note, std::string& noteText)
{
    values.verdict = "valid";
    values.place = fields.place;
    values.sex = fields.sex;
    values.birthday = fields.birthday;
    noteText.clear();
    if (note)
        AppendRegionNoteText(noteText, *note);
    values.region = noteText;
}

void SetInvalidValues(AnswerValues& values, const velmora::Verdict& verdict, char (&expected)[2])
{
    expected[0] = verdict.reason == VerifyReason::CheckChar ? verdict.expectedCheck : '\0';
    expected[1] = '\0';
    values.verdict = "invalid";
    values.message = verdict.message ? verdict.message : "";
    values.reason = VerifyReasonName(verdict.reason);
    values.expected = expected;
}

void AppendAnswerColumns(std::string& out, char delimiter, std::span<const AnswerColumn> columns,
                         const AnswerValues& values)
{
    for (const AnswerColumn column : columns) {
        out.push_back(delimiter);
        const std::string_view value = ValueOf(column, values);
        if (!value.empty())
            AppendCsvField(out, value, delimiter);
    }
}

}  // namespace velmora
