#include "AnswerColumns.h"

#include "CsvField.h"

namespace velmora {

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
    for (const LineKind kind : {LineKind::Verdict, LineKind::Conversion})
        for (const AnswerColumnEntry& entry : AnswerColumnList(kind))
            if (entry.column == column)
                return entry.name;
    return "";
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

void SetValidFields(AnswerValues& values, const ResultFields& fields)
{
    values.verdict = "valid";
    values.place = fields.place;
    values.sex = fields.sex;
    values.birthday = fields.birthday;
}

void SetValidValues(AnswerValues& values, const ResultFields& fields, const RegionNote* note, std::string& noteText)
{
    SetValidFields(values, fields);
    noteText.clear();
    if (note)
        AppendRegionNoteText(noteText, *note);
    values.region = noteText;
}

void SetInvalidValues(AnswerValues& values, const Verdict& verdict, char (&expected)[2])
{
    expected[0] = verdict.reason == VerifyReason::CheckChar ? verdict.expectedCheck : '\0';
    expected[1] = '\0';
    values.verdict = "invalid";
    values.message = verdict.message ? verdict.message : "";
    values.reason = VerifyReasonName(verdict.reason);
    values.expected = expected;
}

void SetConvertedValues(AnswerValues& values, std::string_view converted)
{
    values.verdict = "converted";
    values.converted = converted;
}

void SetRefusedValues(AnswerValues& values, std::string_view message, std::string_view reason)
{
    values.verdict = "refused";
    values.message = message;
    values.reason = reason;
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
