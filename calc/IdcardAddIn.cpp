// The Calc add-in: the functions library's functions as a UNO component that Calc finds
// through the service com.sun.star.sheet.AddIn. Each method hands its cells to the table's
// function (velmora/functions/FunctionTable.h) and turns the answer back into a cell's value;
// the names and descriptions come from AddInNames.h.
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/Locale.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XServiceName.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/sheet/XAddIn.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/Date.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase4.hxx>
#include <cppuhelper/implementationentry.hxx>
#include <cppuhelper/supportsservice.hxx>
#include <org/velmora/calc/XIdcardFunctions.hpp>
#include <rtl/ustring.hxx>

#include <exception>
#include <initializer_list>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "AddInNames.h"
#include "CellValues.h"
#include "velmora/functions/FunctionTable.h"

namespace css = com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using rtl::OString;
using rtl::OUString;

namespace velmora::calc {

namespace {

using functions::Answer;
using functions::ArgumentKind;

constexpr char ImplementationName[] = "org.velmora.calc.IdcardFunctionsImpl";
constexpr char ServiceName[] = "org.velmora.calc.IdcardFunctions";
constexpr char AddInService[] = "com.sun.star.sheet.AddIn";

OUString ToOUString(std::string_view utf8)
{
    return OUString(utf8.data(), static_cast<sal_Int32>(utf8.size()), RTL_TEXTENCODING_UTF8);
}

std::string ToUtf8(const OUString& text)
{
    const OString bytes = OUStringToOString(text, RTL_TEXTENCODING_UTF8);
    return std::string(bytes.getStr(), static_cast<std::size_t>(bytes.getLength()));
}

// An error value in the cell: Calc shows an argument it cannot take as Err:502.
[[noreturn]] void Refuse(const std::string& why, sal_Int16 argument)
{
    throw css::lang::IllegalArgumentException(ToOUString(why), Reference<css::uno::XInterface>(), argument);
}

const Any Empty{OUString()};

// The number argument as text; nothing for an empty cell, which gives an empty answer. A
// number cell is taken only as a whole number of 15 digits, which a double holds exactly.
std::optional<std::string> NumberText(const Any& value, sal_Int16 argument)
{
    switch (value.getValueTypeClass()) {
    case css::uno::TypeClass_VOID: return std::nullopt;
    case css::uno::TypeClass_STRING: {
        std::string text = ToUtf8(*static_cast<const OUString*>(value.getValue()));
        if (text.empty())
            return std::nullopt;
        // The functions judge a longer text by its first bytes alone.
        if (text.size() > functions::MaxTextBytes + 1)
            text.resize(functions::MaxTextBytes + 1);
        return text;
    }
    case css::uno::TypeClass_DOUBLE: {
        // Calc passes an empty cell as the number 0.
        const double number = *static_cast<const double*>(value.getValue());
        if (number == 0)
            return std::nullopt;
        if (auto digits = FifteenDigitsOf(number))
            return digits;
        Refuse("a number cell holds at most 15 significant digits: format the column as text", argument);
    }
    default: Refuse("the number is neither a text nor a number", argument);
    }
}

// The rules of a rules text; nullptr (the default rules) when none is given.
const RegionRules* RulesOf(const Any& value, sal_Int16 argument)
{
    if (!value.hasValue())
        return nullptr;
    OUString text;
    if (!(value >>= text))
        Refuse("the rules are a text such as \"history\"", argument);
    try {
        return &functions::RulesNamed(ToUtf8(text));
    } catch (const functions::UnknownRules& unknown) {
        Refuse(unknown.what(), argument);
    }
}

CivilDate NullDateOf(const Reference<css::beans::XPropertySet>& document)
{
    css::util::Date date{30, 12, 1899};
    if (document.is())
        document->getPropertyValue("NullDate") >>= date;
    return CivilDate{date.Year, date.Month, date.Day};
}

CivilDate DateOf(const Reference<css::beans::XPropertySet>& document, const Any& value, sal_Int16 argument)
{
    double serial = 0;
    OUString text;
    std::optional<CivilDate> date;
    if (value >>= serial)
        date = DateOfSerial(serial, NullDateOf(document));
    else if (value >>= text)
        date = functions::ParseDateArgument(ToUtf8(text));
    if (!date)
        Refuse("the date is a date value or a text YYYY-MM-DD", argument);
    return *date;
}

long long CountArgument(const Any& value, long long fallback, sal_Int16 argument)
{
    if (!value.hasValue())
        return fallback;
    double number = 0;
    std::optional<long long> count;
    if (value >>= number)
        count = CountOf(number);
    if (!count)
        Refuse("a count of characters is a whole number, 0 or more", argument);
    return *count;
}

// The answer as a cell's value: 1 or 0 for a truth (Calc shows a boolean answer of an add-in
// as 0 anyway), a date as its serial number, no answer as an empty text.
Any CellOf(const Answer& answer, const Reference<css::beans::XPropertySet>& document)
{
    if (const bool* truth = std::get_if<bool>(&answer))
        return Any(sal_Int32(*truth ? 1 : 0));
    if (const long long* whole = std::get_if<long long>(&answer))
        return *whole >= std::numeric_limits<sal_Int32>::min() && *whole <= std::numeric_limits<sal_Int32>::max()
                   ? Any(static_cast<sal_Int32>(*whole))
                   : Any(static_cast<double>(*whole));
    if (std::holds_alternative<std::string>(answer) || std::holds_alternative<std::string_view>(answer))
        return Any(ToOUString(functions::TextOf(answer)));
    if (const CivilDate* date = std::get_if<CivilDate>(&answer))
        return Any(SerialOf(*date, NullDateOf(document)));
    return Empty;
}

// Calls a function of the table on the cells given, in the order of its arguments (those left
// out are void). A C++ exception must not cross into Calc, where it would end the program: a
// value the function refuses becomes Err:502, anything else an error value too.
Any CallOnce(const functions::FunctionInfo* function, const Reference<css::beans::XPropertySet>& document,
             std::span<const Any* const> cells)
{
    try {
        functions::Arguments arguments;
        std::string number;
        std::size_t counts = 0;
        sal_Int16 position = 0;
        for (const Any* cell : cells) {
            const functions::ArgumentInfo& argument = function->arguments[static_cast<std::size_t>(position)];
            switch (argument.kind) {
            case ArgumentKind::Number: {
                auto text = NumberText(*cell, position);
                if (!text)
                    return Empty;
                number = std::move(*text);
                arguments.number = number;
                break;
            }
            case ArgumentKind::Rules: arguments.rules = RulesOf(*cell, position); break;
            case ArgumentKind::Date: arguments.date = DateOf(document, *cell, position); break;
            case ArgumentKind::Count:
                if (counts < arguments.counts.size()) {
                    arguments.counts[counts] = CountArgument(*cell, arguments.counts[counts], position);
                    ++counts;
                }
                break;
            }
            ++position;
        }
        return CellOf(function->body(arguments), document);
    } catch (const std::invalid_argument& refused) {
        Refuse(refused.what(), -1);
    } catch (const std::exception& error) {
        throw css::uno::RuntimeException(ToOUString(error.what()));
    }
}

// As CallOnce; a range of numbers (which Calc passes as rows of cells, an empty one void)
// gives the answers of its cells in the same shape, so that SUMPRODUCT can count them.
Any Call(const char* name, const Reference<css::beans::XPropertySet>& document, std::initializer_list<const Any*> cells)
{
    const functions::FunctionInfo* function = functions::FindFunction(name);
    if (!function || function->arguments.size() != cells.size())
        throw css::uno::RuntimeException(ToOUString(std::string("no such function: ") + name));
    std::vector<const Any*> arguments(cells);
    Sequence<Sequence<Any>> rows;
    if (arguments.empty() || !(*arguments[0] >>= rows))
        return CallOnce(function, document, arguments);
    Sequence<Sequence<Any>> answers(rows.getLength());
    for (sal_Int32 r = 0; r < rows.getLength(); ++r) {
        const Sequence<Any>& row = rows[r];
        Sequence<Any> answerRow(row.getLength());
        for (sal_Int32 c = 0; c < row.getLength(); ++c) {
            arguments[0] = &row[c];
            answerRow.getArray()[c] = CallOnce(function, document, arguments);
        }
        answers.getArray()[r] = answerRow;
    }
    return Any(answers);
}

Sequence<OUString> ServicesOf()
{
    const OUString names[] = {OUString(ServiceName), OUString(AddInService)};
    return Sequence<OUString>(names, 2);
}

using Document = Reference<css::beans::XPropertySet>;

class IdcardAddIn : public cppu::WeakImplHelper4<org::velmora::calc::XIdcardFunctions, css::sheet::XAddIn,
                                                 css::lang::XServiceName, css::lang::XServiceInfo> {
public:
    // The functions; the argument numbers of refusals count from 0, as Calc's do.
    Any SAL_CALL idcardValid(const Any& number, const Any& rules) override
    {
        return Call("valid", {}, {&number, &rules});
    }
    Any SAL_CALL idcardReason(const Any& number, const Any& rules) override
    {
        return Call("reason", {}, {&number, &rules});
    }
    Any SAL_CALL idcardPlace(const Any& number, const Any& rules) override
    {
        return Call("place", {}, {&number, &rules});
    }
    Any SAL_CALL idcardSex(const Any& number, const Any& rules) override { return Call("sex", {}, {&number, &rules}); }
    Any SAL_CALL idcardBirthday(const Document& document, const Any& number, const Any& rules) override
    {
        return Call("birthday", document, {&number, &rules});
    }
    Any SAL_CALL idcardAge(const Document& document, const Any& number, const Any& onDate, const Any& rules) override
    {
        return Call("age", document, {&number, &onDate, &rules});
    }
    Any SAL_CALL idcardMask(const Any& number, const Any& keepFront, const Any& keepBack) override
    {
        return Call("mask", {}, {&number, &keepFront, &keepBack});
    }
    Any SAL_CALL idcardTo18(const Any& number, const Any& rules) override
    {
        return Call("to18", {}, {&number, &rules});
    }
    Any SAL_CALL idcardTo15(const Any& number, const Any& rules) override
    {
        return Call("to15", {}, {&number, &rules});
    }
    Any SAL_CALL idcardSuccessors(const Any& number, const Any& rules) override
    {
        return Call("successors", {}, {&number, &rules});
    }
    Any SAL_CALL idcardDataVersion() override { return Call("data_version", {}, {}); }

    // XAddIn: what Calc asks when it has no configuration of the add-in.
    OUString SAL_CALL getProgrammaticFuntionName(const OUString& displayName) override
    {
        const FunctionInfo* function = FunctionOfFormulaName(ToUtf8(displayName));
        return function ? ToOUString(MethodName(*function)) : OUString();
    }
    OUString SAL_CALL getDisplayFunctionName(const OUString& method) override
    {
        const FunctionInfo* function = FunctionOfMethod(ToUtf8(method));
        return function ? ToOUString(FormulaName(*function)) : OUString();
    }
    OUString SAL_CALL getFunctionDescription(const OUString& method) override
    {
        const FunctionInfo* function = FunctionOfMethod(ToUtf8(method));
        return function ? Localized(Description(*function)) : OUString();
    }
    OUString SAL_CALL getDisplayArgumentName(const OUString& method, sal_Int32 position) override
    {
        const ArgumentInfo* argument = ArgumentAt(method, position);
        return argument ? Localized(ArgumentName(*argument)) : OUString();
    }
    OUString SAL_CALL getArgumentDescription(const OUString& method, sal_Int32 position) override
    {
        const ArgumentInfo* argument = ArgumentAt(method, position);
        return argument ? Localized(ArgumentDescription(*argument)) : OUString();
    }
    OUString SAL_CALL getProgrammaticCategoryName(const OUString&) override { return ToOUString(CategoryName); }
    OUString SAL_CALL getDisplayCategoryName(const OUString&) override { return Localized(CategoryDisplayName()); }

    // XLocalizable: Chinese for a Chinese user interface, English otherwise.
    void SAL_CALL setLocale(const css::lang::Locale& locale) override { m_locale = locale; }
    css::lang::Locale SAL_CALL getLocale() override { return m_locale; }

    // XServiceName, XServiceInfo.
    OUString SAL_CALL getServiceName() override { return ServiceName; }
    OUString SAL_CALL getImplementationName() override { return ImplementationName; }
    sal_Bool SAL_CALL supportsService(const OUString& name) override { return cppu::supportsService(this, name); }
    Sequence<OUString> SAL_CALL getSupportedServiceNames() override { return ServicesOf(); }

private:
    OUString Localized(const Text& text) const { return ToOUString(m_locale.Language == "zh" ? text.zh : text.en); }

    // The visible argument at a position of the method's parameters (the document counts).
    static const ArgumentInfo* ArgumentAt(const OUString& method, sal_Int32 position)
    {
        const FunctionInfo* function = FunctionOfMethod(ToUtf8(method));
        if (!function)
            return nullptr;
        const sal_Int32 index = position - (TakesDocument(*function) ? 1 : 0);
        if (index < 0 || index >= static_cast<sal_Int32>(function->arguments.size()))
            return nullptr;
        return &function->arguments[static_cast<std::size_t>(index)];
    }

    css::lang::Locale m_locale;
};

Reference<css::uno::XInterface> Create(const Reference<css::uno::XComponentContext>&)
{
    return static_cast<cppu::OWeakObject*>(new IdcardAddIn);
}

OUString ImplementationNameOf()
{
    return ImplementationName;
}

const cppu::ImplementationEntry Entries[] = {
    {Create, ImplementationNameOf, ServicesOf, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

}  // namespace

}  // namespace velmora::calc

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void* serviceManager,
                                                           void* registryKey)
{
    return cppu::component_getFactoryHelper(implementationName, serviceManager, registryKey, velmora::calc::Entries);
}
