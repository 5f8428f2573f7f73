// The rows of a table (idcard --column) read from any bytes: put together again, the rows
// with their line ends and the rest passed through after a broken row are the input, byte for
// byte; every field lies inside its row, in order; and a field's value, its normalized form
// and its masked form are made without a crash; no row is longer than the limit; and the rows
// read in blocks (ForEachCsvRow) are the same rows. The first
// byte picks the delimiter and whether the table is read as GBK. The fuzz build makes the
// reader's block and row limit small, so that inputs of a few KB cross both.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "../../cli/CsvReader.h"
#include "../../cli/CsvRowScanner.h"
#include "../../cli/NumberNormalize.h"
#include "../../cli/TableEncoding.h"
#include "FuzzSupport.h"
#include "velmora/idnumber/NumberMask.h"

using namespace velmora;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    if (size == 0)
        return 0;
    static const char Delimiters[] = {',', '\t', ';', '|'};
    const char delimiter = Delimiters[bytes[0] & 3];
    const bool gbk = (bytes[0] & 4) != 0;
    const std::string_view table(reinterpret_cast<const char*>(bytes) + 1, size - 1);

    const int fd = ::memfd_create("table", 0);
    fuzz::Expect(fd >= 0, "memfd_create failed");
    fuzz::Expect(::write(fd, table.data(), table.size()) == static_cast<ssize_t>(table.size()), "write failed");
    ::lseek(fd, 0, SEEK_SET);

    CsvReader reader(fd, delimiter);
    std::string_view sample;
    bool endOfInput = false;
    reader.Sample(sample, endOfInput);
    const bool bom = !gbk && sample.starts_with(Utf8ByteOrderMark);
    (void)DetectEncoding(sample, endOfInput);
    reader.SetGbk(gbk);
    reader.SetByteOrderMark(bom);
    const CsvLineEnd lineEnd = DetectLineEnd(sample);
    reader.SetLineEnd(lineEnd);

    std::string again;
    std::string value;
    std::string normalized;
    // Each row's text, line end and second field (or its count of fields), for the rows read
    // in blocks below.
    std::string rows;
    const auto noteRow = [](std::string& out, std::string_view text, std::string_view end, bool hasField,
                            std::string_view field, std::size_t fields) {
        out.append(text).append("|").append(end).append("|");
        out.append(hasField ? field : std::to_string(fields)).append("\n");
    };
    CsvRow row;
    CsvReader::Status status = reader.Next(row);
    for (;; status = reader.Next(row)) {
        if (status != CsvReader::Status::Row) {
            if (status == CsvReader::Status::Unclosed || status == CsvReader::Status::Overlong)
                reader.PassRest([&](std::string_view rest) { again.append(rest); });
            break;
        }
        fuzz::Expect(!row.fields.empty(), "a row without fields");
        std::size_t end = 0;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            const auto [first, last] = row.fields[i];
            fuzz::Expect(first >= end && first <= last && last <= row.text.size(), "a field outside its row");
            end = last;
            CsvFieldValue(row.Field(i), value);
            fuzz::Expect(value.size() <= row.Field(i).size(), "a value longer than its field");
            NormalizeNumber(value, normalized);
            (void)MaskNumber(value);
        }
        fuzz::Expect(row.text.size() <= CsvReader::MaxRowBytes, "a row over the limit");
        if (lineEnd == CsvLineEnd::Cr)
            fuzz::Expect(row.lineEnd.empty() || row.lineEnd == "\r", "a line end of other bytes");
        else
            fuzz::Expect(row.lineEnd.empty() || row.lineEnd == "\n" || row.lineEnd == "\r\n", "a line end of other bytes");
        again.append(row.text).append(row.lineEnd);
        noteRow(rows, row.text, row.lineEnd, row.fields.size() > 1, row.fields.size() > 1 ? row.Field(1) : "",
                row.fields.size());
    }
    ::close(fd);
    fuzz::Expect(again == table, "the rows put together are not the input");

    // Read in blocks (where the lead bytes do not matter and no byte-order mark is skipped): the
    // same rows, up to a row over the limit or a quote left open where the reader stopped.
    if (reader.leadBytesMatter() || bom)
        return 0;
    std::string blockRows;
    std::size_t rest = 0;
    const CsvRowsEnd end = ForEachCsvRow(table, delimiter, lineEnd, 1, true, rest, [&](const CsvRowSpan& span) {
        if (span.text.size() > CsvReader::MaxRowBytes)
            return false;
        noteRow(blockRows, span.text, span.lineEnd, span.hasField,
                span.text.substr(span.fieldBegin, span.fieldEnd - span.fieldBegin), span.fields);
        return true;
    });
    fuzz::Expect(blockRows == rows, "the rows read in blocks are not the rows");
    fuzz::Expect(status == CsvReader::Status::End ? end == CsvRowsEnd::End
                 : status == CsvReader::Status::Unclosed ? end == CsvRowsEnd::Unclosed
                                                          : end != CsvRowsEnd::End,
                 "the rows read in blocks end otherwise");
    return 0;
}
