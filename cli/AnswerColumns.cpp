/*
 * Picks the columns of one kind of line from its constant list and turns them into header names,
 * help text or delimited fields. AnswerColumnNames and AppendAnswerColumns agree on order only
 * when the columns come from the same kind and choice. Values are views, so the texts behind them
 * must outlive the append.
 */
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

std::vector<AnswerColumnEntry> FixedColumnsOf(LineKind kind, Carrier carrier)
{
    std::vector<AnswerColumnEntry> columns;
    for (const AnswerColumnEntry& entry : AnswerColumnList(kind))
        if (entry.when == Presence::Always && (entry.carrier == Carrier::Every || entry.carrier == carrier))
            columns.push_back(entry);
    return columns;
}

std::size_t ColumnsAfter(std::span<const AnswerColumn> columns, AnswerColumn column)
{
    // Of verdict, place, sex, birthday, place sits at index 1 and gives 4 - 1 - 1 = 2. An absent
    // column gives 0, just like the last one.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == column)
            return columns.size() - i - 1;
    return 0;
}

void SetValidValues(AnswerValues& values, const ResultFields& fields, const RegionNote* note, std::string& noteText)
{
    SetValidFields(values, fields);
    noteText.clear();
    if (note)
        AppendRegionNoteText(noteText, *note);
    // The view is taken after the last append, because growth can move the string's buffer.
    values.region = noteText;
}

void AppendAnswerColumns(std::string& out, char delimiter, std::span<const AnswerColumn> columns,
                         const AnswerValues& values)
{
    for (const AnswerColumn column : columns) {
        // The delimiter is written for an empty value too, which keeps the number of fields equal
        // in every row.
        out.push_back(delimiter);
        const std::string_view value = ValueOf(column, values);
        if (!value.empty())
            AppendCsvField(out, value, delimiter);
    }
}

}  // namespace velmora
