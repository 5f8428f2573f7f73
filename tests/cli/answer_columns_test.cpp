// Every writer writes every column of the list of answer columns that a line has, at the list's
// place and under its name: a line of each kind of answer, with every extra asked for and a
// value in every column, through TSV, JSON, CSV and the answer columns of a table's rows. A
// column added to the list but not written by a writer, or written out of order, or whose value
// no writer is given, fails here.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AnswerColumns.h"
#include "TableColumnWriter.h"
#include "WriterMakers.h"
#include "velmora/validate/DocumentKinds.h"


using namespace velmora;

namespace {

// One kind of answer: the list it is written by, whose columns it has, whether it asks for the
// extras and the region note, how it is written, and the columns that stay empty on it.
struct AnswerCase {
    const char* name;
    LineKind kind;
    Carrier carrier;
    bool extras;
    std::function<void(LineWriter&, const RegionNote*)> write;
    std::set<AnswerColumn> empty;
};

const ResultFields Fields{"11010519491231002X", "Place", "Sex", "Birthday"};

Verdict Failure()
{
    Verdict verdict;
    verdict.message = "Message";
    verdict.reason = VerifyReason::CheckChar;
    verdict.expectedCheck = 'X';
    return verdict;
}

const AnswerCase Cases[] = {
    {"valid", LineKind::Verdict, Carrier::Passed, true,
     [](LineWriter& writer, const RegionNote* note) { writer.Valid("11010519491231002X", Fields, note); }, {}},
    {"invalid", LineKind::Verdict, Carrier::Failed, true,
     [](LineWriter& writer, const RegionNote*) { writer.Invalid("110105194912310021", Failure()); }, {}},
    {"generated", LineKind::Generation, Carrier::Passed, false,
     [](LineWriter& writer, const RegionNote*) { writer.Valid("11010519491231002X", Fields, nullptr); }, {}},
    {"converted", LineKind::Conversion, Carrier::Passed, true,
     [](LineWriter& writer, const RegionNote*) { writer.Converted("11010519491231002X", "110105491231002"); }, {}},
    // A refusal has no check character: its column is there, empty.
    {"refused", LineKind::Conversion, Carrier::Failed, true,
     [](LineWriter& writer, const RegionNote*) { writer.Refused("11010519491231002X", "Message", "century"); },
     {AnswerColumn::Expected}},
};

// The columns of the case's line: those of its list that its answer has, all present.
std::vector<AnswerColumnEntry> ColumnsOf(const AnswerCase& answer, bool everyCarrier)
{
    std::vector<AnswerColumnEntry> columns;
    for (const AnswerColumnEntry& entry : AnswerColumnList(answer.kind)) {
        const bool carried = everyCarrier || entry.carrier == Carrier::Every || entry.carrier == answer.carrier;
        const bool present = entry.when == Presence::Always || answer.extras;
        if (carried && present)
            columns.push_back(entry);
    }
    return columns;
}

std::vector<std::string> Split(const std::string& text, char delimiter)
{
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == delimiter)
            fields.emplace_back();
        else
            fields.back().push_back(c);
    }
    return fields;
}

// The line the case writes through make's writer, with every extra when it asks for them and
// the note of a foreigner's card; a header first when the format has one.
std::string LineOf(const AnswerCase& answer, const std::function<std::unique_ptr<LineWriter>(std::string&)>& make,
                   bool header = false)
{
    static const AnswerExtras Extras{true, "Normalized", true, 30};
    RegionNote note;
    note.status = RegionStatus::Document;
    note.document = &DocumentKinds[1];
    note.detail = "Detail";
    std::string out;
    const std::unique_ptr<LineWriter> writer = make(out);
    if (answer.extras)
        writer->SetExtras(&Extras);
    if (header)
        writer->Begin();
    answer.write(*writer, answer.extras ? &note : nullptr);
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST(AnswerColumns, TsvWritesTheFieldsOfEachAnswerInTheListsOrder)
{
    for (const AnswerCase& answer : Cases) {
        const std::vector<std::string> fields =
            Split(LineOf(answer, [&](std::string& out) { return MakeTsvWriter(out, answer.kind); }), '\t');
        const std::vector<AnswerColumnEntry> columns = ColumnsOf(answer, false);
        std::size_t at = 1;   // after the number
        for (const AnswerColumnEntry& column : columns) {
            ASSERT_LT(at, fields.size()) << answer.name << ": no field " << column.name;
            EXPECT_EQ(fields[at].empty(), answer.empty.contains(column.column)) << answer.name << ": " << column.name;
            // The region note's field is followed by that of the successors.
            at += column.column == AnswerColumn::Region ? 2 : 1;
        }
        EXPECT_EQ(at, fields.size()) << answer.name;
    }
}

TEST(AnswerColumns, JsonNamesTheFieldsOfEachAnswerInTheListsOrder)
{
    for (const AnswerCase& answer : Cases) {
        const std::string line = LineOf(answer, [&](std::string& out) { return MakeJsonWriter(out, answer.kind); });
        std::size_t at = line.find("{\"number\":");
        ASSERT_EQ(at, 0u) << line;
        for (const AnswerColumnEntry& column : ColumnsOf(answer, false)) {
            const std::size_t found = line.find("\"" + std::string(column.name) + "\":", at);
            // A field without a value is left out.
            EXPECT_EQ(found == std::string::npos, answer.empty.contains(column.column)) << answer.name << ": " << line;
            if (found != std::string::npos)
                at = found;
        }
    }
}

TEST(AnswerColumns, CsvAndTableRowsHoldEveryColumnOfTheList)
{
    for (const AnswerCase& answer : Cases) {
        const std::vector<AnswerColumnEntry> columns = ColumnsOf(answer, true);
        const std::string csv =
            LineOf(answer, [&](std::string& out) { return MakeCsvWriter(out, answer.kind); }, true);
        const std::vector<std::string> lines = Split(csv, '\n');
        ASSERT_EQ(lines.size(), 2u) << csv;
        std::vector<std::string> rows[2] = {Split(lines[1], ','), {}};
        if (answer.kind != LineKind::Generation) {
            TableLayout layout;
            layout.kind = answer.kind;
            layout.normalize = layout.age = layout.note = answer.extras;
            if (answer.kind == LineKind::Conversion)
                layout.age = layout.note = false;
            // The row's own bytes come before the answer columns: a number stands for them.
            rows[1] = Split("number" + LineOf(answer, [&](std::string& out) { return MakeTableColumnWriter(out, layout); }),
                            ',');
        }
        const std::vector<std::string> header = Split(lines[0], ',');
        ASSERT_EQ(header.size(), columns.size() + 1) << answer.name << ": " << lines[0];
        for (const std::vector<std::string>& row : rows) {
            if (row.empty())
                continue;
            ASSERT_EQ(row.size(), columns.size() + 1) << answer.name;
            for (std::size_t i = 0; i < columns.size(); ++i) {
                EXPECT_EQ(header[i + 1], columns[i].name) << answer.name;
                const bool carried = columns[i].carrier == Carrier::Every || columns[i].carrier == answer.carrier;
                const bool valued = carried && !answer.empty.contains(columns[i].column);
                EXPECT_EQ(row[i + 1].empty(), !valued) << answer.name << ": " << columns[i].name;
            }
        }
    }
}

}  // namespace
