// The extension velmora._velmora: the column functions for Python. Each reads its column's
// texts with the GIL held, answers with it released (other Python threads run meanwhile),
// and gives numpy arrays; the package (velmora/__init__.py) makes them a Python API.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "ColumnAnswers.h"
#include "Generation.h"

namespace py = pybind11;
using namespace velmora;
using namespace velmora::python;

namespace {

template <typename T>
py::array_t<T> ArrayOf(std::size_t size)
{
    return py::array_t<T>(static_cast<py::ssize_t>(size));
}

// An object array of str (None where there is no answer); bytes that are not UTF-8 are kept
// as lone surrogates, as Python's own file names keep them.
py::array TextArray(const TextAnswers& answers)
{
    py::array array(py::dtype("O"), std::vector<py::ssize_t>{static_cast<py::ssize_t>(answers.size())});
    auto** items = static_cast<PyObject**>(array.mutable_data());
    for (std::size_t row = 0; row < answers.size(); ++row) {
        PyObject* item = Py_None;
        if (answers[row]) {
            item = PyUnicode_DecodeUTF8(answers[row]->data(), static_cast<Py_ssize_t>(answers[row]->size()),
                                        "surrogateescape");
            if (!item)
                throw py::error_already_set();
        } else {
            Py_INCREF(item);
        }
        Py_XDECREF(items[row]);
        items[row] = item;
    }
    return array;
}

template <typename Answer>
py::array Texts(py::handle numbers, const Answer& answer)
{
    const TextColumn column = ReadTextColumn(numbers);
    TextAnswers answers;
    {
        py::gil_scoped_release release;
        answers = answer(column);
    }
    return TextArray(answers);
}

template <typename T, typename Fill>
py::array_t<T> Column(py::handle numbers, const Fill& fill)
{
    const TextColumn column = ReadTextColumn(numbers);
    py::array_t<T> out = ArrayOf<T>(column.size());
    T* data = out.mutable_data();
    {
        py::gil_scoped_release release;
        fill(column, data);
    }
    return out;
}

const RegionRules& Rules(const std::string& text) { return functions::RulesNamed(text); }

const PlaceTable& Places(const RegionRules& rules)
{
    py::gil_scoped_release release;
    return PlaceTableOf(rules);
}

}  // namespace

PYBIND11_MODULE(_velmora, m)
{
    m.doc() = "The column functions of velmora; use the package velmora.";
    m.attr("default_rules") = functions::DefaultRulesText;
    m.attr("mask_front") = functions::DefaultMaskFront;
    m.attr("mask_back") = functions::DefaultMaskBack;

    m.def("valid", [](py::handle numbers, const std::string& rules) {
        const RegionRules& r = Rules(rules);
        return Column<bool>(numbers, [&](const TextColumn& column, bool* out) { ValidColumn(column, r, out); });
    });
    m.def("reason_codes", [](py::handle numbers, const std::string& rules) {
        const RegionRules& r = Rules(rules);
        return Column<std::int8_t>(numbers,
                                   [&](const TextColumn& column, std::int8_t* out) { ReasonColumn(column, r, out); });
    });
    m.def("birthdays", [](py::handle numbers, const std::string& rules, bool timestamps) {
        const RegionRules& r = Rules(rules);
        const DateUnit unit = timestamps ? DateUnit::Nanoseconds : DateUnit::Days;
        return Column<std::int64_t>(
            numbers, [&](const TextColumn& column, std::int64_t* out) { BirthdayColumn(column, r, unit, out); });
    });
    m.def("age", [](py::handle numbers, std::int64_t onDays, const std::string& rules) {
        const RegionRules& r = Rules(rules);
        const CivilDate on = DateOfDays(onDays);
        return Column<double>(numbers, [&](const TextColumn& column, double* out) { AgeColumn(column, on, r, out); });
    });
    m.def("verify_codes", [](py::handle numbers, const std::string& rules, bool timestamps) {
        const RegionRules& r = Rules(rules);
        const PlaceTable& places = Places(r);
        const TextColumn column = ReadTextColumn(numbers);
        auto valid = ArrayOf<bool>(column.size());
        auto reason = ArrayOf<std::int8_t>(column.size());
        auto place = ArrayOf<std::int32_t>(column.size());
        auto sex = ArrayOf<std::int8_t>(column.size());
        auto birthday = ArrayOf<std::int64_t>(column.size());
        const VerifyColumns out{valid.mutable_data(), reason.mutable_data(), place.mutable_data(), sex.mutable_data(),
                                birthday.mutable_data()};
        {
            py::gil_scoped_release release;
            VerifyColumn(column, r, places, timestamps ? DateUnit::Nanoseconds : DateUnit::Days, out);
        }
        return py::make_tuple(valid, reason, place, sex, birthday);
    });
    m.def("mask", [](py::handle numbers, long long front, long long back) {
        // The counts are checked before any row, so that an empty column refuses them too.
        functions::Mask("", front, back);
        return Texts(numbers, [&](const TextColumn& column) { return MaskColumn(column, front, back); });
    });
    m.def("to18", [](py::handle numbers, const std::string& rules) {
        const RegionRules& r = Rules(rules);
        return Texts(numbers, [&](const TextColumn& column) { return LongFormColumn(column, r); });
    });
    m.def("to15", [](py::handle numbers, const std::string& rules) {
        const RegionRules& r = Rules(rules);
        return Texts(numbers, [&](const TextColumn& column) { return ShortFormColumn(column, r); });
    });
    m.def("successors", [](py::handle numbers, const std::string& rules) {
        const RegionRules& r = Rules(rules);
        return Texts(numbers, [&](const TextColumn& column) { return SuccessorsColumn(column, r); });
    });
    m.def(
        "generate",
        [](uint64_t count, std::optional<std::string> region, std::optional<std::string> province,
           std::optional<std::string> city, std::optional<std::string> county, std::optional<std::string> birth,
           std::optional<std::string> ages, std::optional<std::string> on, std::optional<std::string> sex,
           bool fifteenDigits, bool unique, std::optional<uint64_t> seed) {
            const GenerateRequest request{count, {region, province, city, county}, birth, ages, on, sex,
                                          fifteenDigits, unique, seed};
            py::gil_scoped_release release;
            return GenerateNumbers(request);
        },
        py::arg("count"), py::arg("region"), py::arg("province"), py::arg("city"), py::arg("county"),
        py::arg("birth"), py::arg("ages"), py::arg("on"), py::arg("sex"), py::arg("fifteen_digits"),
        py::arg("unique"), py::arg("seed"));
    m.def("reasons", [] { return ReasonNames(); });
    m.def("sexes", [] { return SexNames(); });
    m.def("places", [](const std::string& rules) { return Places(Rules(rules)).places(); });
}
