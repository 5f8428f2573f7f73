#include "TextColumn.h"

#include <pybind11/numpy.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace py = pybind11;

namespace velmora::python {

namespace {

// A text kept in the column's storage, whose view is set once the storage stops growing.
struct StoredText {
    std::size_t row;
    std::size_t offset;
    std::size_t size;
};

// what: "item 3 is int", "the array holds int64".
[[noreturn]] void NotText(const std::string& what)
{
    throw py::type_error("identity numbers are texts, but " + what +
                         ": read the column as text (pandas: dtype=str); an 18-digit number read as a number "
                         "has lost its last digits or its X");
}

bool IsMissing(PyObject* item)
{
    if (item == Py_None)
        return true;
    if (PyFloat_Check(item))
        return std::isnan(PyFloat_AS_DOUBLE(item));
    return std::strcmp(Py_TYPE(item)->tp_name, "pandas._libs.missing.NAType") == 0 ||
           std::strcmp(Py_TYPE(item)->tp_name, "NAType") == 0;
}

void AppendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

class ColumnBuilder {
public:
    explicit ColumnBuilder(std::size_t size)
    {
        m_column.texts.resize(size);
        m_column.missing.assign(size, 0);
    }

    void Add(std::size_t row, PyObject* item)
    {
        if (PyUnicode_Check(item)) {
            Py_ssize_t size = 0;
            if (const char* utf8 = PyUnicode_AsUTF8AndSize(item, &size)) {
                m_column.texts[row] = std::string_view(utf8, static_cast<std::size_t>(size));
                return;
            }
            // A lone surrogate has no UTF-8: its bytes are kept as they come, which no UTF-8
            // reader accepts, so the text is judged as any text that is not UTF-8.
            PyErr_Clear();
            const py::bytes bytes = py::reinterpret_steal<py::bytes>(PyUnicode_AsEncodedString(item, "utf-8", "surrogatepass"));
            if (!bytes)
                throw py::error_already_set();
            Store(row, std::string_view(PyBytes_AS_STRING(bytes.ptr()), static_cast<std::size_t>(PyBytes_GET_SIZE(bytes.ptr()))));
        } else if (PyBytes_Check(item)) {
            m_column.texts[row] =
                std::string_view(PyBytes_AS_STRING(item), static_cast<std::size_t>(PyBytes_GET_SIZE(item)));
        } else if (IsMissing(item)) {
            m_column.missing[row] = 1;
        } else {
            NotText("item " + std::to_string(row) + " is " + Py_TYPE(item)->tp_name);
        }
    }

    void Store(std::size_t row, std::string_view text)
    {
        m_stored.push_back({row, m_column.storage.size(), text.size()});
        m_column.storage.append(text);
    }

    // UCS-4 code points, as a numpy str array holds them (without the trailing NULs).
    void StoreUcs4(std::size_t row, const std::uint32_t* chars, std::size_t count)
    {
        while (count > 0 && chars[count - 1] == 0)
            --count;
        const std::size_t offset = m_column.storage.size();
        for (std::size_t i = 0; i < count; ++i)
            AppendUtf8(m_column.storage, chars[i]);
        m_stored.push_back({row, offset, m_column.storage.size() - offset});
    }

    void SetView(std::size_t row, std::string_view text) { m_column.texts[row] = text; }

    TextColumn Finish(py::handle owner)
    {
        for (const StoredText& stored : m_stored)
            m_column.texts[stored.row] = std::string_view(m_column.storage).substr(stored.offset, stored.size);
        m_column.owner = py::reinterpret_borrow<py::object>(owner);
        return std::move(m_column);
    }

private:
    TextColumn m_column;
    std::vector<StoredText> m_stored;
};

TextColumn ReadArray(py::array array)
{
    if (array.ndim() != 1)
        throw py::value_error("a column of numbers has one dimension");
    const auto size = static_cast<std::size_t>(array.shape(0));
    const auto itemSize = static_cast<std::size_t>(array.itemsize());
    if (size > 1 && static_cast<std::size_t>(array.strides(0)) != itemSize)
        throw py::value_error("a column of numbers must be contiguous");
    ColumnBuilder builder(size);
    switch (array.dtype().kind()) {
    case 'O': {
        // The items of a copy, which holds its own references: another thread that replaces an
        // item of the caller's array while the GIL is released cannot free a text being read.
        array = py::reinterpret_borrow<py::array>(array.attr("copy")());
        const auto* items = static_cast<PyObject* const*>(array.data());
        for (std::size_t row = 0; row < size; ++row)
            builder.Add(row, items[row]);
        break;
    }
    case 'U': {
        const char* data = static_cast<const char*>(array.data());
        std::vector<std::uint32_t> chars(itemSize / 4);
        for (std::size_t row = 0; row < size; ++row) {
            std::memcpy(chars.data(), data + row * itemSize, itemSize);
            builder.StoreUcs4(row, chars.data(), chars.size());
        }
        break;
    }
    case 'S': {
        const char* data = static_cast<const char*>(array.data());
        for (std::size_t row = 0; row < size; ++row) {
            std::string_view text(data + row * itemSize, itemSize);
            while (!text.empty() && text.back() == '\0')
                text.remove_suffix(1);
            builder.SetView(row, text);
        }
        break;
    }
    default:
        NotText("the array holds " + std::string(py::str(array.dtype())));
    }
    return builder.Finish(array);
}

}  // namespace

TextColumn ReadTextColumn(py::handle numbers)
{
    if (py::isinstance<py::array>(numbers))
        return ReadArray(py::reinterpret_borrow<py::array>(numbers));
    if (!PyList_Check(numbers.ptr()) && !PyTuple_Check(numbers.ptr()))
        throw py::type_error("a column of numbers is a list, a tuple or a numpy array");
    // A list is copied, so that the copy holds its own references to the texts being read (see
    // ReadArray); a tuple cannot change.
    const py::object items = py::reinterpret_steal<py::object>(
        PyList_Check(numbers.ptr()) ? PyList_GetSlice(numbers.ptr(), 0, PY_SSIZE_T_MAX) : Py_NewRef(numbers.ptr()));
    if (!items)
        throw py::error_already_set();
    const auto size = static_cast<std::size_t>(PySequence_Fast_GET_SIZE(items.ptr()));
    PyObject** const item = PySequence_Fast_ITEMS(items.ptr());
    ColumnBuilder builder(size);
    for (std::size_t row = 0; row < size; ++row)
        builder.Add(row, item[row]);
    return builder.Finish(items);
}

}  // namespace velmora::python
