#include "XlsxLibrary.h"

#include <dlfcn.h>

namespace velmora {

namespace {

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function, std::string& error)
{
    function = reinterpret_cast<Function>(::dlsym(handle, name));
    if (!function)
        error = std::string(VELMORA_XLSXWRITER_SONAME " has no ") + name;
    return function != nullptr;
}

}  // namespace

const XlsxLibrary* LoadXlsxLibrary(std::string& error)
{
    static XlsxLibrary library{};
    static bool loaded = false;
    if (loaded)
        return &library;
    void* handle = ::dlopen(VELMORA_XLSXWRITER_SONAME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        error = "--xlsx needs " VELMORA_XLSXWRITER_SONAME " (Debian: libxlsxwriter4), which cannot be loaded" +
                std::string(why ? ": " : "") + (why ? why : "");
        return nullptr;
    }
    XlsxLibrary& l = library;
    if (!Resolve(handle, "workbook_new_opt", l.workbook_new_opt, error) ||
        !Resolve(handle, "workbook_add_worksheet", l.workbook_add_worksheet, error) ||
        !Resolve(handle, "workbook_add_format", l.workbook_add_format, error) ||
        !Resolve(handle, "workbook_close", l.workbook_close, error) ||
        !Resolve(handle, "format_set_num_format", l.format_set_num_format, error) ||
        !Resolve(handle, "format_set_bold", l.format_set_bold, error) ||
        !Resolve(handle, "worksheet_write_string", l.worksheet_write_string, error) ||
        !Resolve(handle, "worksheet_set_column", l.worksheet_set_column, error) ||
        !Resolve(handle, "worksheet_freeze_panes", l.worksheet_freeze_panes, error) ||
        !Resolve(handle, "lxw_strerror", l.lxw_strerror, error))
        return nullptr;
    loaded = true;
    return &library;
}

}  // namespace velmora
