// The functions as a loadable SQLite extension: every function of the table (FunctionTable.h)
// registered under its SQL name, once for each number of arguments it takes. One adapter turns
// SQLite's values into the function's arguments and its answer back; every function is
// deterministic and innocuous (no side effects, nothing but its arguments read).
#include <sqlite3ext.h>

#include <exception>
#include <new>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/functions/FunctionTable.h"

// Declares the pointer to SQLite's function table that the sqlite3_ calls below go through;
// SQLITE_EXTENSION_INIT2 must set it before the first of them.
SQLITE_EXTENSION_INIT1

namespace {

using namespace velmora;
using namespace velmora::functions;

// The bytes of a value as text (a number as its decimal text, a blob as it is).
std::string_view TextOf(sqlite3_value* value)
{
    // The text must be asked for before its length: sqlite3_value_text may convert the value, and
    // sqlite3_value_bytes then counts the converted bytes. The view points into memory SQLite
    // owns, so it serves only during the call.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(value))) : std::string_view();
}

bool AnyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL)
            return true;
    return false;
}

// A text of the call's own, copied by SQLite; a text that lives as long as the process, not.
void ResultString(sqlite3_context* context, std::string_view text, bool lasting = false)
{
    sqlite3_result_text64(context, text.data(), text.size(), lasting ? SQLITE_STATIC : SQLITE_TRANSIENT, SQLITE_UTF8);
}

// The arguments of a call; false (with the statement's error set) for a date that is none.
bool ReadArguments(sqlite3_context* context, const FunctionInfo& function, int argc, sqlite3_value** argv,
                   Arguments& arguments)
{
    std::size_t counts = 0;
    for (int i = 0; i < argc; ++i) {
        const ArgumentInfo& argument = function.arguments[static_cast<std::size_t>(i)];
        switch (argument.kind) {
        case ArgumentKind::Number:
            arguments.number = TextOf(argv[i]);
            break;
        case ArgumentKind::Rules:
            arguments.rules = &RulesNamed(TextOf(argv[i]));
            break;
        case ArgumentKind::Date:
            if (const std::optional<CivilDate> date = ParseDateArgument(TextOf(argv[i]))) {
                arguments.date = *date;
                break;
            }
            sqlite3_result_error(context, DateArgumentMessage(function, argument).c_str(), -1);
            return false;
        case ArgumentKind::Count:
            arguments.counts.at(counts++) = sqlite3_value_int64(argv[i]);
            break;
        }
    }
    return true;
}

void SetAnswer(sqlite3_context* context, const Answer& answer)
{
    std::visit(
        [context](const auto& value) {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, std::monostate>)
                sqlite3_result_null(context);
            else if constexpr (std::is_same_v<Value, bool>)
                sqlite3_result_int(context, value ? 1 : 0);
            else if constexpr (std::is_same_v<Value, long long>)
                sqlite3_result_int64(context, value);
            else if constexpr (std::is_same_v<Value, std::string>)
                ResultString(context, value);
            else if constexpr (std::is_same_v<Value, std::string_view>)
                ResultString(context, value, true);
            else {
                char date[IsoDateBytes];
                ResultString(context, std::string_view(date, static_cast<std::size_t>(PutIsoDate(date, value) - date)));
            }
        },
        answer);
}

// Every function: NULL for a NULL argument; an exception (an unknown rules text, a refused
// value, no memory) becomes the statement's error.
void Call(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const auto& function = *static_cast<const FunctionInfo*>(sqlite3_user_data(context));
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    try {
        Arguments arguments;
        if (ReadArguments(context, function, argc, argv, arguments))
            SetAnswer(context, function.body(arguments));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_velmora_init(sqlite3* db, char** errorMessage,
                                                                        const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    constexpr int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const FunctionInfo& function : Functions()) {
        const std::string name = SqlName(function);
        for (std::size_t args = function.requiredCount(); args <= function.arguments.size(); ++args) {
            const int status = sqlite3_create_function_v2(db, name.c_str(), static_cast<int>(args), Flags,
                                                          const_cast<FunctionInfo*>(&function), Call, nullptr,
                                                          nullptr, nullptr);
            if (status != SQLITE_OK) {
                if (errorMessage)
                    *errorMessage = sqlite3_mprintf("cannot register %s: %s", name.c_str(), sqlite3_errstr(status));
                return status;
            }
        }
    }
    return SQLITE_OK;
}
