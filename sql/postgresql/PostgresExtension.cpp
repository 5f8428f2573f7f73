// The SQL functions as a PostgreSQL extension (CREATE EXTENSION velmora). Each function only
// turns PostgreSQL's values into the arguments of IdcardFunctions.h and its answer back. The
// C++ work runs inside a try block that calls no PostgreSQL function, and an error is raised
// with ereport only after it, so that no longjmp crosses a C++ frame.
extern "C" {
#include "postgres.h"

#include "datatype/timestamp.h"
#include "fmgr.h"
#include "utils/builtins.h"
#include "utils/date.h"
#include "utils/datetime.h"

PG_MODULE_MAGIC;
}

#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/sql/IdcardFunctions.h"

namespace {

using namespace velmora;

std::string_view TextArgument(FunctionCallInfo fcinfo, int index)
{
    text* value = PG_GETARG_TEXT_PP(index);
    return {VARDATA_ANY(value), static_cast<std::size_t>(VARSIZE_ANY_EXHDR(value))};
}

// The rules text of the last argument (the SQL declarations give 'default' when it is left out).
std::string_view RulesArgument(FunctionCallInfo fcinfo)
{
    return TextArgument(fcinfo, PG_NARGS() - 1);
}

Datum TextDatum(std::string_view text)
{
    return PointerGetDatum(cstring_to_text_with_len(text.data(), static_cast<int>(text.size())));
}

// Runs body (which must call no PostgreSQL function) and raises what it threw as the error of
// the statement, once the exception is gone.
template <typename Body>
void Guarded(Body body)
{
    char failure[256] = "";
    bool noMemory = false;
    try {
        body();
    } catch (const std::bad_alloc&) {
        noMemory = true;
    } catch (const std::exception& error) {
        std::strncpy(failure, error.what(), sizeof failure - 1);
    }
    if (noMemory)
        ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
    if (failure[0] != '\0')
        ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE), errmsg("%s", failure)));
}

// The place or the sex of a valid number, NULL for an invalid one.
template <typename Field>
Datum VerdictField(FunctionCallInfo fcinfo, Field field)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const std::string_view rules = RulesArgument(fcinfo);
    std::optional<std::string> answer;
    Guarded([&] {
        const VerifyResult result = sql::Verify(number, sql::RulesNamed(rules));
        // A document's number may lack the field: NULL then.
        if (result.valid() && !field(result.fields).empty())
            answer = field(result.fields);
    });
    if (!answer)
        PG_RETURN_NULL();
    return TextDatum(*answer);
}

// The other form of a valid number, NULL when there is none.
template <typename Form>
Datum NumberForm(FunctionCallInfo fcinfo, Form form)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const std::string_view rules = RulesArgument(fcinfo);
    std::optional<std::string> converted;
    Guarded([&] { converted = form(number, sql::RulesNamed(rules)); });
    if (!converted)
        PG_RETURN_NULL();
    return TextDatum(*converted);
}

}  // namespace

extern "C" {

PG_FUNCTION_INFO_V1(idcard_valid);
PG_FUNCTION_INFO_V1(idcard_reason);
PG_FUNCTION_INFO_V1(idcard_place);
PG_FUNCTION_INFO_V1(idcard_sex);
PG_FUNCTION_INFO_V1(idcard_birthday);
PG_FUNCTION_INFO_V1(idcard_age);
PG_FUNCTION_INFO_V1(idcard_mask);
PG_FUNCTION_INFO_V1(idcard_to18);
PG_FUNCTION_INFO_V1(idcard_to15);

Datum idcard_valid(PG_FUNCTION_ARGS)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const std::string_view rules = RulesArgument(fcinfo);
    bool valid = false;
    Guarded([&] { valid = sql::IsValid(number, sql::RulesNamed(rules)); });
    PG_RETURN_BOOL(valid);
}

Datum idcard_reason(PG_FUNCTION_ARGS)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const std::string_view rules = RulesArgument(fcinfo);
    const char* reason = nullptr;
    Guarded([&] { reason = sql::InvalidReason(number, sql::RulesNamed(rules)); });
    if (!reason)
        PG_RETURN_NULL();
    return TextDatum(reason);
}

Datum idcard_place(PG_FUNCTION_ARGS)
{
    return VerdictField(fcinfo, [](const ResultFields& fields) { return fields.place; });
}

Datum idcard_sex(PG_FUNCTION_ARGS)
{
    return VerdictField(fcinfo, [](const ResultFields& fields) { return fields.sex; });
}

Datum idcard_birthday(PG_FUNCTION_ARGS)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const std::string_view rules = RulesArgument(fcinfo);
    std::optional<CivilDate> birth;
    Guarded([&] { birth = sql::Birthday(number, sql::RulesNamed(rules)); });
    if (!birth)
        PG_RETURN_NULL();
    PG_RETURN_DATEADT(date2j(birth->year, birth->month, birth->day) - POSTGRES_EPOCH_JDATE);
}

Datum idcard_age(PG_FUNCTION_ARGS)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const DateADT onDate = PG_GETARG_DATEADT(1);
    const std::string_view rules = RulesArgument(fcinfo);
    // -infinity and infinity reach no age.
    if (DATE_NOT_FINITE(onDate))
        PG_RETURN_NULL();
    CivilDate on;
    j2date(onDate + POSTGRES_EPOCH_JDATE, &on.year, &on.month, &on.day);
    std::optional<int> age;
    Guarded([&] { age = sql::AgeOn(number, on, sql::RulesNamed(rules)); });
    if (!age)
        PG_RETURN_NULL();
    PG_RETURN_INT32(*age);
}

Datum idcard_mask(PG_FUNCTION_ARGS)
{
    const std::string_view number = TextArgument(fcinfo, 0);
    const int32 front = PG_GETARG_INT32(1);
    const int32 back = PG_GETARG_INT32(2);
    std::string masked;
    Guarded([&] { masked = sql::Mask(number, front, back); });
    return TextDatum(masked);
}

Datum idcard_to18(PG_FUNCTION_ARGS)
{
    return NumberForm(fcinfo, sql::LongForm);
}

Datum idcard_to15(PG_FUNCTION_ARGS)
{
    return NumberForm(fcinfo, sql::ShortForm);
}

}  // extern "C"
