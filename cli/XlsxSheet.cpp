#include "XlsxSheet.h"

#include "XlsxLibrary.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>

namespace velmora {

namespace {

// Widths are capped, so that one long cell does not push the rest of the sheet out of view.
constexpr std::size_t WidestColumn = 80;

}  // namespace

struct XlsxSheet::Book {
    explicit Book(const XlsxLibrary& library) : x(library) {}
    const XlsxLibrary& x;
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* text = nullptr;
    lxw_format* header = nullptr;
    std::string tmpdir;  // the options point into it
    std::vector<std::size_t> widths;
    lxw_row_t rows = 0;
    bool headerRow = false;
};

std::size_t DisplayWidth(std::string_view utf8)
{
    std::size_t width = 0;
    int32_t i = 0;
    const auto length = static_cast<int32_t>(utf8.size());
    while (i < length) {
        UChar32 c;
        U8_NEXT(reinterpret_cast<const uint8_t*>(utf8.data()), i, length, c);
        const auto kind = u_getIntPropertyValue(c < 0 ? 0xFFFD : c, UCHAR_EAST_ASIAN_WIDTH);
        width += kind == U_EA_WIDE || kind == U_EA_FULLWIDTH ? 2 : 1;
    }
    return width;
}

XlsxSheet::XlsxSheet(const XlsxLibrary& library, const std::string& path, const std::string& tmpdir)
    : m_book(std::make_unique<Book>(library))
{
    m_book->tmpdir = tmpdir;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_book->tmpdir.data();
    options.use_zip64 = LXW_TRUE;
    m_book->workbook = library.workbook_new_opt(path.c_str(), &options);
    if (!m_book->workbook)
        return;
    m_book->sheet = library.workbook_add_worksheet(m_book->workbook, nullptr);
    // Text cells, also once edited: a spreadsheet keeps only 15 significant digits of a number.
    m_book->text = library.workbook_add_format(m_book->workbook);
    library.format_set_num_format(m_book->text, "@");
    m_book->header = library.workbook_add_format(m_book->workbook);
    library.format_set_num_format(m_book->header, "@");
    library.format_set_bold(m_book->header);
}

XlsxSheet::~XlsxSheet()
{
    // A workbook that was not closed is given up; the caller removes its file.
    if (m_book->workbook) {
        std::string ignored;
        Close(ignored);
    }
}

bool XlsxSheet::AddRow(const std::vector<std::string>& cells, bool header, std::string& error)
{
    Book& book = *m_book;
    if (!book.sheet) {
        error = "out of memory";
        return false;
    }
    if (book.rows >= MaxRows) {
        error = "a sheet holds at most " + std::to_string(MaxRows) + " rows";
        return false;
    }
    if (cells.size() > MaxColumns) {
        error = "row " + std::to_string(book.rows + 1) + " has " + std::to_string(cells.size()) +
                " cells; a sheet holds at most " + std::to_string(MaxColumns) + " columns";
        return false;
    }
    if (book.widths.size() < cells.size())
        book.widths.resize(cells.size(), 0);
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const std::string& cell = cells[column];
        if (cell.empty())
            continue;
        const std::size_t width = DisplayWidth(cell);
        const lxw_error status = book.x.worksheet_write_string(book.sheet, book.rows, static_cast<lxw_col_t>(column),
                                                        cell.c_str(), header ? book.header : book.text);
        if (status == LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED) {
            error = "row " + std::to_string(book.rows + 1) + " has a cell longer than " + std::to_string(MaxCellChars) +
                    " characters, more than a sheet's cell holds";
            return false;
        }
        if (status != LXW_NO_ERROR) {
            error = book.x.lxw_strerror(status);
            return false;
        }
        book.widths[column] = std::max(book.widths[column], width);
    }
    book.headerRow = book.headerRow || (header && book.rows == 0);
    ++book.rows;
    return true;
}

bool XlsxSheet::Close(std::string& error)
{
    Book& book = *m_book;
    if (!book.workbook) {
        error = "out of memory";
        return false;
    }
    if (book.sheet) {
        for (std::size_t column = 0; column < book.widths.size(); ++column) {
            const auto width = static_cast<double>(std::min(book.widths[column], WidestColumn) + 2);
            book.x.worksheet_set_column(book.sheet, static_cast<lxw_col_t>(column), static_cast<lxw_col_t>(column), width,
                                 nullptr);
        }
        if (book.headerRow)
            book.x.worksheet_freeze_panes(book.sheet, 1, 0);
    }
    const lxw_error status = book.x.workbook_close(book.workbook);
    book.workbook = nullptr;
    if (status != LXW_NO_ERROR) {
        error = book.x.lxw_strerror(status);
        return false;
    }
    return true;
}

}  // namespace velmora
