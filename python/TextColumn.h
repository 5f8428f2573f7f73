#pragma once
// The texts of a Python column as byte views the core reads without the interpreter: made
// while the GIL is held, read after it is released. The views point into the Python objects
// (kept alive by the column) or into the column's own storage (a UCS-4 array's texts turned
// into UTF-8, a string that UTF-8 cannot hold).
#include <pybind11/pybind11.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::python {

struct TextColumn {
    std::vector<std::string_view> texts;   // empty where missing
    std::vector<unsigned char> missing;    // 1 for None, NaN and pandas.NA
    std::string storage;
    pybind11::object owner;                // the container the views point into

    std::size_t size() const { return texts.size(); }
};

// The texts of a list, a tuple or a one-dimensional numpy array (object, str or bytes). A str
// counts by its UTF-8, bytes as they are. Throws pybind11::type_error for any other item, or
// for an array of numbers: such a column was read as numbers, not as text.
TextColumn ReadTextColumn(pybind11::handle numbers);

}  // namespace velmora::python
