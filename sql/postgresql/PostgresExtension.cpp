// The functions as a PostgreSQL extension (CREATE EXTENSION velmora): one C entry point per
// function of the table (FunctionTable.h), all through one adapter that turns PostgreSQL's
// values into the function's arguments and its answer back. Texts are read from the
// database's encoding and answered in it. The C++ work runs inside a try block that calls no
// PostgreSQL function, and an error is raised with ereport only after it, when no C++ object
// that owns memory is alive, so that no longjmp crosses a C++ destructor.
extern "C" {
#include "postgres.h"

#include "access/detoast.h"
#include "datatype/timestamp.h"
#include "fmgr.h"
#include "mb/pg_wchar.h"
#include "utils/builtins.h"
#include "utils/date.h"
#include "utils/datetime.h"

PG_MODULE_MAGIC;
}

#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/functions/FunctionTable.h"
#include "velmora/functions/MessageText.h"

namespace {

using namespace velmora;
using namespace velmora::functions;

// Whether texts change bytes between the database and the functions' UTF-8: not in a UTF8
// database, nor in a SQL_ASCII one, whose bytes have no encoding to convert from.
bool Converts()
{
    // A backend serves one database all its life.
    static const bool converts = GetDatabaseEncoding() != PG_UTF8 && GetDatabaseEncoding() != PG_SQL_ASCII;
    return converts;
}

// A text argument in UTF-8. A text longer than the functions read is fetched only as far as
// they look (its first MaxTextBytes + 1 bytes, as they are), so that its size costs nothing.
std::string_view TextArgument(FunctionCallInfo fcinfo, int index)
{
    const Datum datum = PG_GETARG_DATUM(index);
    const auto* held = reinterpret_cast<const varlena*>(DatumGetPointer(datum));
    // A text kept in the row as it is (the common short one) is read in place.
    const bool inPlace = !VARATT_IS_EXTERNAL(held) && !VARATT_IS_COMPRESSED(held);
    if (inPlace ? VARSIZE_ANY_EXHDR(held) > MaxTextBytes : toast_raw_datum_size(datum) - VARHDRSZ > MaxTextBytes) {
        if (inPlace)
            return {VARDATA_ANY(held), MaxTextBytes + 1};
        const text* slice = PG_GETARG_TEXT_P_SLICE(index, 0, static_cast<int32>(MaxTextBytes + 1));
        return {VARDATA(slice), static_cast<std::size_t>(VARSIZE(slice) - VARHDRSZ)};
    }
    const text* value = inPlace ? held : PG_GETARG_TEXT_PP(index);
    const char* bytes = VARDATA_ANY(value);
    const auto length = static_cast<int>(VARSIZE_ANY_EXHDR(value));
    if (!Converts())
        return {bytes, static_cast<std::size_t>(length)};
    const char* utf8 = pg_server_to_any(bytes, length, PG_UTF8);
    return utf8 == bytes ? std::string_view(bytes, static_cast<std::size_t>(length)) : std::string_view(utf8);
}

// A UTF-8 answer as a text of the database's encoding; a character it cannot hold raises
// PostgreSQL's error that names it and the encoding.
Datum TextDatum(std::string_view utf8)
{
    const char* bytes = utf8.data();
    auto length = static_cast<int>(utf8.size());
    if (Converts() && length > 0) {
        const char* converted = pg_any_to_server(bytes, length, PG_UTF8);
        if (converted != bytes) {
            bytes = converted;
            length = static_cast<int>(std::strlen(converted));
        }
    }
    return PointerGetDatum(cstring_to_text_with_len(bytes, length));
}

// The text of the last text answer; its room is given back when a large answer is done.
std::string& AnswerText()
{
    static std::string text;
    return text;
}

// The value of the answer and of Outcome's fields, decided in C++ before any PostgreSQL call.
struct Plain {
    bool null = true;
    bool isText = false;
    Datum value = 0;
    std::string_view text;   // of a text answer: AnswerText(), or a text that lives as long as the process
};

Plain Run(const FunctionInfo& function, Arguments& arguments, std::string_view rulesText, bool hasRules,
          char (&failure)[256], bool& noMemory)
{
    Plain plain;
    try {
        if (hasRules)
            arguments.rules = &RulesNamed(rulesText);
        Answer answer = function.body(arguments);
        if (auto* text = std::get_if<std::string>(&answer)) {
            AnswerText() = std::move(*text);
            plain = {false, true, 0, AnswerText()};
        } else if (const auto* lasting = std::get_if<std::string_view>(&answer)) {
            plain = {false, true, 0, *lasting};
        } else if (auto* boolean = std::get_if<bool>(&answer)) {
            plain = {false, false, BoolGetDatum(*boolean), {}};
        } else if (auto* integer = std::get_if<long long>(&answer)) {
            plain = {false, false, Int32GetDatum(static_cast<int32>(*integer)), {}};
        } else if (auto* date = std::get_if<CivilDate>(&answer)) {
            const DateADT day = date2j(date->year, date->month, date->day) - POSTGRES_EPOCH_JDATE;
            plain = {false, false, DateADTGetDatum(day), {}};
        }
    } catch (const std::bad_alloc&) {
        noMemory = true;
    } catch (const std::exception& error) {
        // A database encoding that texts are converted to may lack a character of the message:
        // there it is ASCII. (A SQL_ASCII database passes the bytes on as they are.)
        const std::string message = Converts() ? AsciiMessage(error.what()) : std::string(error.what());
        const std::string_view cut = CutMessage(message, sizeof failure - 1);
        std::memcpy(failure, cut.data(), cut.size());
        failure[cut.size()] = '\0';
    }
    return plain;
}

Datum Call(FunctionCallInfo fcinfo, const FunctionInfo* function)
{
    if (!function)
        ereport(ERROR, (errcode(ERRCODE_UNDEFINED_FUNCTION), errmsg("velmora: no such function in this module")));
    // A large answer of the call before gives its room back.
    constexpr std::size_t KeptAnswerBytes = 64 * 1024;
    if (AnswerText().capacity() > KeptAnswerBytes)
        std::string().swap(AnswerText());

    // The arguments, read with PostgreSQL's calls before any C++ work (the SQL declarations
    // give every default, and STRICT keeps NULL away).
    Arguments arguments;
    std::string_view rulesText;
    bool hasRules = false;
    std::size_t counts = 0;
    for (std::size_t i = 0; i < function->arguments.size() && static_cast<int>(i) < PG_NARGS(); ++i) {
        const int index = static_cast<int>(i);
        switch (function->arguments[i].kind) {
        case ArgumentKind::Number:
            arguments.number = TextArgument(fcinfo, index);
            break;
        case ArgumentKind::Rules:
            rulesText = TextArgument(fcinfo, index);
            hasRules = true;
            break;
        case ArgumentKind::Date: {
            const DateADT date = PG_GETARG_DATEADT(index);
            // -infinity and infinity reach no age.
            if (DATE_NOT_FINITE(date))
                PG_RETURN_NULL();
            j2date(date + POSTGRES_EPOCH_JDATE, &arguments.date.year, &arguments.date.month, &arguments.date.day);
            break;
        }
        case ArgumentKind::Count:
            if (counts < arguments.counts.size())
                arguments.counts[counts++] = PG_GETARG_INT32(index);
            break;
        }
    }

    char failure[256];
    failure[0] = '\0';
    bool noMemory = false;
    const Plain plain = Run(*function, arguments, rulesText, hasRules, failure, noMemory);
    if (noMemory)
        ereport(ERROR, (errcode(ERRCODE_OUT_OF_MEMORY), errmsg("out of memory")));
    if (failure[0] != '\0')
        ereport(ERROR, (errcode(ERRCODE_INVALID_PARAMETER_VALUE), errmsg("%s", failure)));
    if (plain.null)
        PG_RETURN_NULL();
    return plain.isText ? TextDatum(plain.text) : plain.value;
}

const FunctionInfo* Named(const char* name)
{
    return FindFunction(name);
}

}  // namespace

// One entry point per function, named as the SQL function: velmora--VERSION.sql, written from
// the same table, declares each with its arguments and defaults.
#define VELMORA_PG_FUNCTION(name)                                      \
    extern "C" {                                                       \
    PG_FUNCTION_INFO_V1(idcard_##name);                                \
    Datum idcard_##name(PG_FUNCTION_ARGS)                              \
    {                                                                  \
        static const FunctionInfo* const function = Named(#name);      \
        return Call(fcinfo, function);                                 \
    }                                                                  \
    }

VELMORA_PG_FUNCTION(valid)
VELMORA_PG_FUNCTION(reason)
VELMORA_PG_FUNCTION(place)
VELMORA_PG_FUNCTION(sex)
VELMORA_PG_FUNCTION(birthday)
VELMORA_PG_FUNCTION(age)
VELMORA_PG_FUNCTION(mask)
VELMORA_PG_FUNCTION(to18)
VELMORA_PG_FUNCTION(to15)
VELMORA_PG_FUNCTION(successors)
VELMORA_PG_FUNCTION(data_version)
