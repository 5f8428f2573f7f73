/*
 * Turns the delimited text a run produces into a workbook file. WriteWorkbook lets the producer
 * write into a file in memory, rewinds it, and has CopyRows parse the text back into rows whose
 * cells go to the sheet as UTF-8. The producer also fills in the layout, so parsing has to wait
 * until it has returned and its sink is flushed. The workbook grows under a temporary name and
 * takes the target's name after the sheet is closed. Built without the workbook library, the
 * options are still accepted, but WriteWorkbook just reports an error.
 */
#include "WorkbookOutput.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unicode/utf8.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "CsvReader.h"
#include "Diagnostics.h"
#include "OptionHelp.h"
#include "XlsxSheet.h"
#include "velmora/region/GbkCodec.h"
#ifdef VELMORA_HAVE_XLSXWRITER
#include "XlsxLibrary.h"
#endif

namespace velmora {

namespace {

constexpr OptionRule XlsxOption{"xlsx", true};
constexpr OptionRule ForceOption{"force", false};

#ifdef VELMORA_HAVE_XLSXWRITER
std::string ErrnoText(int error)
{
    // Copied into a string at once, since a later strerror call may overwrite the text it
    // returned.
    return std::strerror(error);
}

// The file the workbook is written to before it takes its name: in the same directory, so that
// the rename is atomic, with the permissions a newly created file gets.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
    {
        const std::size_t slash = target.rfind('/');
        // For "out/a.xlsx" the directory is "out" and the pattern "out/.a.xlsx.XXXXXX"; for a bare
        // "a.xlsx" the directory is ".".
        m_dir = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
        const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
        std::string pattern = m_dir + "/." + base + ".XXXXXX";
        // mkostemp writes the name it chose into pattern, which becomes m_path only on success:
        // after a failure the destructor has nothing to remove.
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            m_error = errno;
            return;
        }
        // mkostemp creates the file for its owner alone. The mask can be read only by setting it,
        // so it is set to 0 and put back; a mask of 022 then gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
        ::close(fd);
        m_path = std::move(pattern);
    }
    ~TemporaryFile()
    {
        // Runs on every early return of WriteWorkbook; after a successful MoveTo the path is
        // empty, so the finished workbook stays.
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return !m_path.empty(); }
    int error() const { return m_error; }
    const std::string& path() const { return m_path; }
    const std::string& dir() const { return m_dir; }

    // Gives the file the target's name; without replace only when no file has it. Errno or 0.
    int MoveTo(const std::string& target, bool replace)
    {
        int status = replace ? ::rename(m_path.c_str(), target.c_str())
                             : ::renameat2(AT_FDCWD, m_path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
        if (status != 0 && !replace && errno == EINVAL) {  // a file system without RENAME_NOREPLACE
            // link also fails with EEXIST when the target exists, so nothing is replaced this way
            // either. Once it succeeds the file has two names, and the temporary one is removed.
            status = ::link(m_path.c_str(), target.c_str());
            if (status == 0)
                ::unlink(m_path.c_str());
        }
        if (status != 0)
            return errno;
        m_path.clear();
        return 0;
    }

private:
    std::string m_dir;
    std::string m_path;
    int m_error = 0;
};

// Replaces what is not well-formed UTF-8 in text by U+FFFD; true when something was replaced.
bool MakeWellFormed(std::string& text)
{
    int32_t i = 0;
    const auto length = static_cast<int32_t>(text.size());
    bool replaced = false;
    std::string fixed;
    while (i < length) {
        const int32_t start = i;
        UChar32 c;
        // U8_NEXT moves i past what it read and gives a negative c for an ill-formed sequence. The
        // bytes 41 FF 42 thus become A, U+FFFD, B.
        U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), i, length, c);
        if (c < 0) {
            replaced = true;
            fixed.append("\xEF\xBF\xBD");
        } else {
            fixed.append(text, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
        }
    }
    if (replaced)
        text.swap(fixed);
    return replaced;
}

// Writes the rows of a CSV text read from fd to the sheet; false with a message.
bool CopyRows(int fd, const WorkbookRows& layout, XlsxSheet& sheet, std::size_t& rowsReplaced,
              std::size_t& firstReplaced, std::string& error)
{
    CsvReader reader(fd, layout.delimiter);
    std::string_view sample;
    bool endOfInput = false;
    if (reader.Sample(sample, endOfInput) == CsvReader::Status::Error) {
        error = "cannot read the output back: " + ErrnoText(reader.error());
        return false;
    }
    const bool gbk = layout.encoding == TableEncoding::Gbk;
    reader.SetGbk(gbk);
    // The line end and the byte-order mark are settled from the sample before the first Next,
    // which splits the rows by them.
    reader.SetLineEnd(DetectLineEnd(sample));
    reader.SetByteOrderMark(!gbk && sample.starts_with(Utf8ByteOrderMark));
    GbkDecoder decoder;
    CsvRow row;
    std::vector<std::string> cells;
    std::string value;
    for (;;) {
        switch (reader.Next(row)) {
        case CsvReader::Status::Row: break;
        case CsvReader::Status::End: return true;
        case CsvReader::Status::Error:
            error = "cannot read the output back: " + ErrnoText(reader.error());
            return false;
        default: error = "row " + std::to_string(reader.rowNumber()) + " cannot be read back"; return false;
        }
        cells.resize(row.fields.size());
        bool replaced = false;
        for (std::size_t i = 0; i < row.fields.size(); ++i) {
            CsvFieldValue(row.Field(i), value);
            // ASCII bytes are the same in GBK and UTF-8, so such a value needs no decoding.
            if (gbk && !IsAscii(value))
                decoder.Decode(value, cells[i]);
            else
                cells[i] = value;
            // MakeWellFormed stands left of the ||, so that it still runs on the cells after the
            // first one replaced.
            replaced = MakeWellFormed(cells[i]) || replaced;
        }
        // Counts rows, not cells: with replacements in rows 3 and 7 the count ends at 2 and
        // firstReplaced stays 3.
        if (replaced && rowsReplaced++ == 0)
            firstReplaced = row.number;
        if (!sheet.AddRow(cells, layout.header && row.number == 1, error))
            return false;
    }
}
#endif

}  // namespace

std::vector<OptionRule> WithWorkbookOptions(std::vector<OptionRule> rules)
{
    rules.insert(rules.end(), {XlsxOption, ForceOption});
    return rules;
}

bool ReadWorkbookOptions(const ParsedArguments& arguments, std::optional<WorkbookTarget>& out, std::string& error)
{
    const auto path = arguments.Value(XlsxOption.name);
    if (!path) {
        if (arguments.Has(ForceOption.name)) {
            error = "--force replaces the file of --xlsx, which is not given";
            return false;
        }
        return true;
    }
    // The test for an empty path comes first because back() needs at least one character.
    if (path->empty() || path->back() == '/') {
        error = "--xlsx " + Quoted(*path) + " names no file";
        return false;
    }
    out = WorkbookTarget{*path, arguments.Has(ForceOption.name)};
    return true;
}

std::string WorkbookOptionsHelp(std::size_t column)
{
    std::string help;
    AppendOptionHelp(help, "xlsx FILE",
                     "write the CSV rows as a workbook FILE (.xlsx) instead of to\n"
                     "standard output: every cell is text, so all 18 characters of\n"
                     "a number stay; the header row is bold and stays in view",
                     column);
    AppendOptionHelp(help, "force", "replace FILE when it exists (otherwise refused)", column);
    return help;
}

ExitStatus WriteWorkbook(const std::string& command, const WorkbookTarget& target, const WorkbookProducer& produce)
{
    const auto fail = [&command](const std::string& message) {
        ReportError(command, message);
        return ExitUsage;
    };
#ifndef VELMORA_HAVE_XLSXWRITER
    (void)produce;
    (void)target;
    return fail("this idcard was built without libxlsxwriter: --xlsx is not available");
#else
    std::string error;
    const XlsxLibrary* library = LoadXlsxLibrary(error);
    if (!library)
        return fail(error);
    struct stat existing;
    // lstat does not follow links, so even a dangling symbolic link counts as existing. This
    // refuses before the work is done; MoveTo checks again at the end.
    if (!target.force && ::lstat(target.path.c_str(), &existing) == 0)
        return fail(Quoted(target.path) + " exists: --force replaces it");
    // Made before produce runs, so that a directory that cannot be written to is reported before
    // the work.
    TemporaryFile file(target.path);
    if (!file.made())
        return fail("cannot write " + Quoted(target.path) + ": " + ErrnoText(file.error()));

    const int memory = ::memfd_create("idcard-output", MFD_CLOEXEC);
    if (memory < 0)
        return fail("cannot keep the output in memory: " + ErrnoText(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{memory};

    WorkbookRows layout;
    ExitStatus status = ExitOk;
    {
        OutputSink out(memory);
        status = produce(out, layout);
        // Other statuses go on: a run that ends with ExitNotValid still gets its workbook.
        if (status == ExitUsage)
            return status;
        if (!out.Flush())
            return fail("cannot keep the output in memory: " + ErrnoText(out.error()));
    }
    // The sink's writes left the shared file offset at the end, where CopyRows would find no rows.
    if (::lseek(memory, 0, SEEK_SET) != 0)
        return fail("cannot read the output back: " + ErrnoText(errno));

    std::size_t rowsReplaced = 0;
    std::size_t firstReplaced = 0;
    {
        // Close is reached only when all rows were copied, and the sheet is gone before the file
        // is renamed.
        XlsxSheet sheet(*library, file.path(), file.dir());
        if (!CopyRows(memory, layout, sheet, rowsReplaced, firstReplaced, error) || !sheet.Close(error))
            return fail("cannot write " + Quoted(target.path) + ": " + error);
    }
    if (const int moved = file.MoveTo(target.path, target.force))
        return fail("cannot write " + Quoted(target.path) + ": " +
                    (moved == EEXIST ? std::string("it was made meanwhile; --force replaces it") : ErrnoText(moved)));
    // The workbook is in place by now, so this is a notice and leaves the status as the run
    // returned it.
    if (rowsReplaced)
        ReportError(command, std::to_string(rowsReplaced) + (rowsReplaced == 1 ? " row" : " rows") +
                                 " (the first: row " + std::to_string(firstReplaced) +
                                 ") held bytes that are not text in the table's encoding: the workbook shows each "
                                 "as U+FFFD");
    return status;
#endif
}

}  // namespace velmora
