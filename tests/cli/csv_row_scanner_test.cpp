// The rows that --column reads in blocks (ForEachCsvRow) are CsvReader's rows: the same row
// texts, line ends, field counts and number field, for every delimiter and line end, also
// when the text is cut anywhere and the row cut by it is read again with the rest.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "../../cli/CsvReader.h"
#include "../../cli/CsvRowScanner.h"

using namespace velmora;

namespace {

// A row as both read it.
struct Row {
    std::string text, lineEnd, field;
    std::size_t fields = 0;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << '[' << row.text << '|' << row.lineEnd << '|' << row.field << '|' << row.fields << ']';
}

// CsvReader's rows of the table, with field number `field`; unclosed tells how it ended.
std::vector<Row> ReaderRows(const std::string& table, char delimiter, CsvLineEnd lineEnd, std::size_t field,
                            bool& unclosed)
{
    const int fd = ::memfd_create("table", 0);
    EXPECT_EQ(::write(fd, table.data(), table.size()), static_cast<ssize_t>(table.size()));
    ::lseek(fd, 0, SEEK_SET);
    CsvReader reader(fd, delimiter);
    reader.SetLineEnd(lineEnd);
    std::vector<Row> rows;
    CsvRow row;
    CsvReader::Status status;
    while ((status = reader.Next(row)) == CsvReader::Status::Row)
        rows.push_back({std::string(row.text), std::string(row.lineEnd),
                        field < row.fields.size() ? std::string(row.Field(field)) : "-", row.fields.size()});
    unclosed = status == CsvReader::Status::Unclosed;
    ::close(fd);
    return rows;
}

// ForEachCsvRow's rows of text, appended to rows; gives how the text ended and where its
// unread rest begins.
CsvRowsEnd ScannedRows(std::string_view text, char delimiter, CsvLineEnd lineEnd, std::size_t field,
                       bool endOfInput, std::vector<Row>& rows, std::size_t& rest)
{
    return ForEachCsvRow(text, delimiter, lineEnd, field, endOfInput, rest, [&](const CsvRowSpan& row) {
        const std::string_view value = row.text.substr(row.fieldBegin, row.fieldEnd - row.fieldBegin);
        rows.push_back({std::string(row.text), std::string(row.lineEnd), row.hasField ? std::string(value) : "-",
                        row.fields});
        return true;
    });
}

// Rows of every shape, in the dialect of delimiter D and line end E (placeholders).
const char* const Shapes[] = {
    "a D 11010519491231002X D 1 E",
    "\"q D q\" D 2 E",
    "\"say \"\"hi\"\"\" D x E",
    "\"line E break\" D y E",
    "ab\"c D \"d\"e\"f D\" D z E",
    "\"x\"tail D w E",
    "E",
    " D  D  E",
    "a long unquoted field of more than sixteen bytes D and another one of them too E",
    "\"\" D \"\" E",
};

std::string Table(char delimiter, const std::string& lineEnd, bool crBeforeLf)
{
    std::string table;
    for (int round = 0; round < 3; ++round) {
        for (const char* shape : Shapes) {
            for (const char* c = shape; *c; ++c) {
                if (*c == ' ')
                    continue;
                if (*c == 'D')
                    table.push_back(delimiter);
                else if (*c == 'E')
                    table += crBeforeLf && round == 1 ? "\r\n" : lineEnd;
                else
                    table.push_back(*c);
            }
        }
    }
    return table;
}

TEST(CsvRowScanner, ReadsTheRowsOfTheReaderWhereverTheTextIsCut)
{
    for (const char delimiter : {',', ';', '\t', '|'}) {
        for (const CsvLineEnd lineEnd : {CsvLineEnd::Lf, CsvLineEnd::Cr}) {
            for (const bool unclosedAtEnd : {false, true}) {
                std::string table = Table(delimiter, lineEnd == CsvLineEnd::Cr ? "\r" : "\n", lineEnd == CsvLineEnd::Lf);
                table += unclosedAtEnd ? "\"open" : "last";
                for (std::size_t field = 0; field < 3; ++field) {
                    SCOPED_TRACE(std::string(1, delimiter) + (lineEnd == CsvLineEnd::Cr ? " CR " : " LF ") +
                                 std::to_string(field) + (unclosedAtEnd ? " unclosed" : ""));
                    bool unclosed = false;
                    const std::vector<Row> expected = ReaderRows(table, delimiter, lineEnd, field, unclosed);
                    EXPECT_EQ(unclosed, unclosedAtEnd);
                    for (std::size_t cut = 0; cut <= table.size(); ++cut) {
                        std::vector<Row> rows;
                        std::size_t rest = 0;
                        const CsvRowsEnd first =
                            ScannedRows(std::string_view(table).substr(0, cut), delimiter, lineEnd, field,
                                        cut == table.size(), rows, rest);
                        CsvRowsEnd end = first;
                        if (cut < table.size()) {
                            ASSERT_TRUE(first == CsvRowsEnd::End || first == CsvRowsEnd::More) << cut;
                            std::size_t restOfRest = 0;
                            end = ScannedRows(std::string_view(table).substr(rest), delimiter, lineEnd, field, true,
                                              rows, restOfRest);
                        }
                        EXPECT_EQ(end, unclosedAtEnd ? CsvRowsEnd::Unclosed : CsvRowsEnd::End) << cut;
                        EXPECT_EQ(rows, expected) << cut;
                    }
                }
            }
        }
    }
}

}  // namespace
