#pragma once
// libxlsxwriter, loaded when a workbook is written rather than when idcard starts: the library
// brings the zip and crypto libraries with it, which every other run of idcard would load for
// nothing. Its header gives the types and the calls' signatures.
#include <xlsxwriter.h>

#include <string>

namespace velmora {

struct XlsxLibrary {
    decltype(&::workbook_new_opt) workbook_new_opt;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet;
    decltype(&::workbook_add_format) workbook_add_format;
    decltype(&::workbook_close) workbook_close;
    decltype(&::format_set_num_format) format_set_num_format;
    decltype(&::format_set_bold) format_set_bold;
    decltype(&::worksheet_write_string) worksheet_write_string;
    decltype(&::worksheet_set_column) worksheet_set_column;
    decltype(&::worksheet_freeze_panes) worksheet_freeze_panes;
    decltype(&::lxw_strerror) lxw_strerror;
};

// The library, loaded the first time it is asked for; nullptr with a message when it cannot be.
const XlsxLibrary* LoadXlsxLibrary(std::string& error);

}  // namespace velmora
