#pragma once
// A workbook of one sheet whose cells are all text, written row by row (libxlsxwriter in its
// constant-memory mode): the first row may be a bold header that stays in view, and each column
// is made as wide as its widest cell.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct XlsxLibrary;

class XlsxSheet {
public:
    // The most rows and columns a sheet holds.
    static constexpr std::size_t MaxRows = 1048576;
    static constexpr std::size_t MaxColumns = 16384;
    // The most characters a cell holds.
    static constexpr std::size_t MaxCellChars = 32767;

    // Starts the workbook at path with the loaded library; its own temporary files go to tmpdir.
    XlsxSheet(const XlsxLibrary& library, const std::string& path, const std::string& tmpdir);
    ~XlsxSheet();
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    // The next row; cells are well-formed UTF-8. An empty cell is left blank. False with a
    // message when the row does not fit (too many rows or columns, a cell too long).
    bool AddRow(const std::vector<std::string>& cells, bool header, std::string& error);
    // Sets the column widths and writes the file; false with a message.
    bool Close(std::string& error);

private:
    struct Book;
    std::unique_ptr<Book> m_book;
};

// The width of a text in a sheet's columns, in characters of the default font: East Asian wide
// and full-width characters count twice.
std::size_t DisplayWidth(std::string_view utf8);

}  // namespace velmora
