// The Calc add-in: the identity-number functions as a UNO component that Calc finds through
// the service com.sun.star.sheet.AddIn. Each function turns Calc's values into the functions
// library's arguments and its answer back; everything else (names, descriptions) comes from
// FunctionTable.h.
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
#include <string>

#include "CellValues.h"
#include "FunctionTable.h"
#include "velmora/sql/IdcardFunctions.h"

namespace css = com::sun::star;
using css::uno::Any;
using rtl::OString;
using rtl::OUString;
using css::uno::Reference;
using css::uno::Sequence;

namespace velmora::calc {

namespace {

namespace library = velmora::sql;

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

// The number argument as text; nothing for an empty cell (which gives an empty answer). A
// number cell is taken only as a whole number of 15 digits, which a double holds exactly.
std::optional<std::string> NumberText(const Any& value, sal_Int16 argument)
{
    switch (value.getValueTypeClass()) {
    case css::uno::TypeClass_VOID: return std::nullopt;
    case css::uno::TypeClass_STRING: {
        std::string text = ToUtf8(*static_cast<const OUString*>(value.getValue()));
        if (text.empty())
            return std::nullopt;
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

const RegionRules& RulesOf(const Any& value, sal_Int16 argument)
{
    OUString text;
    if (!value.hasValue())
        return library::DefaultRules();
    if (!(value >>= text))
        Refuse("the rules are a text such as \"history\"", argument);
    try {
        return library::RulesNamed(ToUtf8(text));
    } catch (const library::UnknownRules& unknown) {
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

Any TextOrEmpty(const std::optional<std::string>& text) { return text ? Any(ToOUString(*text)) : Empty; }

// Runs a function's body: a C++ exception must not cross into Calc, where it would end the
// program; it becomes an error value in the cell.
template <typename Body>
Any Guarded(Body body)
{
    try {
        return body();
    } catch (const std::exception& error) {
        throw css::uno::RuntimeException(ToOUString(error.what()));
    }
}

Sequence<OUString> ServicesOf()
{
    const OUString names[] = {OUString(ServiceName), OUString(AddInService)};
    return Sequence<OUString>(names, 2);
}

class IdcardAddIn : public cppu::WeakImplHelper4<org::velmora::calc::XIdcardFunctions, css::sheet::XAddIn,
                                                css::lang::XServiceName, css::lang::XServiceInfo> {
public:
    // The functions. The argument numbers in refusals count from 0, as Calc's do.
    Any SAL_CALL idcardValid(const Any& number, const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            return text ? Any(sal_Int32(library::IsValid(*text, RulesOf(rules, 1)) ? 1 : 0)) : Empty;
        });
    }

    Any SAL_CALL idcardReason(const Any& number, const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            if (!text)
                return Empty;
            const char* reason = library::InvalidReason(*text, RulesOf(rules, 1));
            return reason ? Any(ToOUString(reason)) : Empty;
        });
    }

    Any SAL_CALL idcardPlace(const Any& number, const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            if (!text)
                return Empty;
            const VerifyResult result = library::Verify(*text, RulesOf(rules, 1));
            return result.valid() ? Any(ToOUString(result.fields.place)) : Empty;
        });
    }

    Any SAL_CALL idcardSex(const Any& number, const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            if (!text)
                return Empty;
            const VerifyResult result = library::Verify(*text, RulesOf(rules, 1));
            return result.valid() ? Any(ToOUString(result.fields.sex)) : Empty;
        });
    }

    Any SAL_CALL idcardBirthday(const Reference<css::beans::XPropertySet>& document, const Any& number,
                                const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            if (!text)
                return Empty;
            const auto birthday = library::Birthday(*text, RulesOf(rules, 1));
            return birthday ? Any(SerialOf(*birthday, NullDateOf(document))) : Empty;
        });
    }

    Any SAL_CALL idcardAge(const Reference<css::beans::XPropertySet>& document, const Any& number, const Any& onDate,
                           const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            const CivilDate on = DateArgument(document, onDate, 1);
            if (!text)
                return Empty;
            const auto age = library::AgeOn(*text, on, RulesOf(rules, 2));
            return age ? Any(sal_Int32(*age)) : Empty;
        });
    }

    Any SAL_CALL idcardMask(const Any& number, const Any& front, const Any& back) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            const long long keepFront = CountArgument(front, library::DefaultMaskFront, 1);
            const long long keepBack = CountArgument(back, library::DefaultMaskBack, 2);
            return text ? Any(ToOUString(library::Mask(*text, keepFront, keepBack))) : Empty;
        });
    }

    Any SAL_CALL idcardTo18(const Any& number, const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            return text ? TextOrEmpty(library::LongForm(*text, RulesOf(rules, 1))) : Empty;
        });
    }

    Any SAL_CALL idcardTo15(const Any& number, const Any& rules) override
    {
        return Guarded([&]() -> Any {
            const auto text = NumberText(number, 0);
            return text ? TextOrEmpty(library::ShortForm(*text, RulesOf(rules, 1))) : Empty;
        });
    }

    // XAddIn: what Calc asks when it has no configuration of the add-in.
    OUString SAL_CALL getProgrammaticFuntionName(const OUString& displayName) override
    {
        const FunctionInfo* function = FunctionNamed(ToUtf8(displayName));
        return function ? ToOUString(function->method) : OUString();
    }
    OUString SAL_CALL getDisplayFunctionName(const OUString& method) override
    {
        const FunctionInfo* function = FunctionOfMethod(ToUtf8(method));
        return function ? ToOUString(function->name) : OUString();
    }
    OUString SAL_CALL getFunctionDescription(const OUString& method) override
    {
        const FunctionInfo* function = FunctionOfMethod(ToUtf8(method));
        return function ? Localized(function->description) : OUString();
    }
    OUString SAL_CALL getDisplayArgumentName(const OUString& method, sal_Int32 argument) override
    {
        const ArgumentInfo* info = Argument(method, argument);
        return info ? Localized(info->name) : OUString();
    }
    OUString SAL_CALL getArgumentDescription(const OUString& method, sal_Int32 argument) override
    {
        const ArgumentInfo* info = Argument(method, argument);
        return info ? Localized(info->description) : OUString();
    }
    OUString SAL_CALL getProgrammaticCategoryName(const OUString&) override { return ToOUString(CategoryName); }
    OUString SAL_CALL getDisplayCategoryName(const OUString&) override { return Localized(CategoryDisplayName); }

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
    static const ArgumentInfo* Argument(const OUString& method, sal_Int32 position)
    {
        const FunctionInfo* function = FunctionOfMethod(ToUtf8(method));
        if (!function)
            return nullptr;
        const sal_Int32 index = position - (function->takesDocument ? 1 : 0);
        if (index < 0 || index >= static_cast<sal_Int32>(function->arguments.size()))
            return nullptr;
        return &function->arguments[static_cast<std::size_t>(index)];
    }

    static CivilDate DateArgument(const Reference<css::beans::XPropertySet>& document, const Any& value,
                                  sal_Int16 argument)
    {
        double serial = 0;
        OUString text;
        std::optional<CivilDate> date;
        if (value >>= serial)
            date = DateOfSerial(serial, NullDateOf(document));
        else if (value >>= text)
            date = ParseIsoDate(ToUtf8(text));
        if (!date)
            Refuse("the date is a date value or a text YYYY-MM-DD", argument);
        return *date;
    }

    static long long CountArgument(const Any& value, long long fallback, sal_Int16 argument)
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

    css::lang::Locale m_locale;
};

Reference<css::uno::XInterface> Create(const Reference<css::uno::XComponentContext>&)
{
    return static_cast<cppu::OWeakObject*>(new IdcardAddIn);
}

OUString ImplementationNameOf() { return ImplementationName; }


const cppu::ImplementationEntry Entries[] = {
    {Create, ImplementationNameOf, ServicesOf, cppu::createSingleComponentFactory, nullptr, 0},
    {nullptr, nullptr, nullptr, nullptr, nullptr, 0},
};

}  // namespace

}  // namespace velmora::calc

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* implementationName, void* serviceManager,
                                                           void* registryKey)
{
    return cppu::component_getFactoryHelper(implementationName, serviceManager, registryKey,
                                            velmora::calc::Entries);
}
