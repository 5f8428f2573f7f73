// The functions as MariaDB / MySQL user-defined functions (mariadb-install.sql declares them:
// CREATE FUNCTION ... SONAME 'velmora.so'). Every function of the table (FunctionTable.h) has
// its three entry points here, all through one adapter. A statement's state (the rules of a
// constant rules text, the answer's text) lives in the UDF_INIT of that statement, used by one
// thread at a time.
//
// A constant argument that the function refuses (an unknown rules text, a negative count, a
// text that is no date) stops the statement in its init with the message. The same value
// coming from a row makes that row's answer NULL and the statement goes on: the server keeps
// a UDF's error flag for the rest of the statement, so it is never set for a row's value.
#include <mysql.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/functions/FunctionTable.h"
#include "velmora/functions/MessageText.h"

namespace {

using namespace velmora;
using namespace velmora::functions;

struct Call {
    const FunctionInfo* function = nullptr;
    const RegionRules* rules = nullptr;   // of a constant rules text
    std::string answer;                   // a text answer longer than the server's buffer
};

std::optional<std::string_view> Argument(const UDF_ARGS* args, std::size_t index)
{
    if (!args->args[index])
        return std::nullopt;
    return std::string_view(args->args[index], args->lengths[index]);
}

// The server shows 80 bytes of an init's message ("Can't initialize function 'idcard_valid';
// %-.80s"): the messages are made to fit, and cut between characters if one does not.
constexpr std::size_t ShownMessageBytes = 80;

void Message(char* message, std::string_view text)
{
    static_assert(ShownMessageBytes < MYSQL_ERRMSG_SIZE);
    const std::string_view cut = CutMessage(text, ShownMessageBytes);
    std::memcpy(message, cut.data(), cut.size());
    message[cut.size()] = '\0';
}

// A value of a row or a constant read as the function's argument; throws what the function
// throws for a value it refuses.
void ReadArgument(const FunctionInfo& function, const UDF_ARGS* args, std::size_t index, std::size_t countIndex,
                  Arguments& arguments)
{
    const ArgumentInfo& argument = function.arguments[index];
    switch (argument.kind) {
    case ArgumentKind::Number:
        arguments.number = *Argument(args, index);
        break;
    case ArgumentKind::Rules:
        arguments.rules = &RulesNamed(*Argument(args, index));
        break;
    case ArgumentKind::Date:
        // A DATE comes as YYYY-MM-DD, a DATETIME or TIMESTAMP with its time: the day counts.
        if (const std::optional<CivilDate> date = ParseDateArgument(*Argument(args, index)))
            arguments.date = *date;
        else
            throw std::invalid_argument(DateArgumentMessage(function, argument));
        break;
    case ArgumentKind::Count: {
        long long count = 0;
        std::memcpy(&count, args->args[index], sizeof count);
        if (count < 0)
            throw std::invalid_argument(NegativeMaskCountMessage);
        arguments.counts.at(countIndex) = count;
        break;
    }
    }
}

// The number of the Count arguments before index.
std::size_t CountIndex(const FunctionInfo& function, std::size_t index)
{
    std::size_t counts = 0;
    for (std::size_t i = 0; i < index; ++i)
        counts += function.arguments[i].kind == ArgumentKind::Count ? 1u : 0u;
    return counts;
}

// Checks the argument count, asks for the types the function reads and reads its constant
// arguments, so that one it refuses stops the statement with its message.
bool Init(const char* name, bool integerEntry, UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    const FunctionInfo* function = FindFunction(name);
    if (!function || (function->answer == AnswerKind::Boolean || function->answer == AnswerKind::Integer) != integerEntry) {
        Message(message, std::string("velmora.so has no function ") + name + " of that kind");
        return true;
    }
    const std::string sqlName = SqlName(*function);
    const std::size_t required = function->requiredCount();
    const std::size_t most = function->arguments.size();
    if (args->arg_count < required || args->arg_count > most) {
        Message(message, sqlName + " takes " + std::to_string(required) +
                             (required == most ? "" : " to " + std::to_string(most)) + " arguments");
        return true;
    }
    try {
        auto call = std::make_unique<Call>();
        call->function = function;
        for (std::size_t i = 0; i < args->arg_count; ++i) {
            const ArgumentKind kind = function->arguments[i].kind;
            // A constant comes in the type it has, before the one asked for below: read those of
            // the right type (an integer count, a text of the others).
            const Item_result wanted = kind == ArgumentKind::Count ? INT_RESULT : STRING_RESULT;
            if (kind == ArgumentKind::Number || !args->args[i] || args->arg_type[i] != wanted)
                continue;
            Arguments constant;
            ReadArgument(*function, args, i, CountIndex(*function, i), constant);
            if (kind == ArgumentKind::Rules)
                call->rules = constant.rules;
        }
        for (std::size_t i = 0; i < args->arg_count; ++i)
            args->arg_type[i] = function->arguments[i].kind == ArgumentKind::Count ? INT_RESULT : STRING_RESULT;
        initid->ptr = reinterpret_cast<char*>(call.release());
    } catch (const UnknownRules& error) {
        Message(message, error.ShortMessage(ShownMessageBytes));
        return true;
    } catch (const std::exception& error) {
        Message(message, error.what());
        return true;
    }
    initid->maybe_null = 1;
    initid->const_item = 0;
    return false;
}

void Deinit(UDF_INIT* initid)
{
    delete reinterpret_cast<Call*>(initid->ptr);
    initid->ptr = nullptr;
}

// The answer of a row; nothing for a NULL argument and for a value the function refuses.
// No memory is the one failure that sets the error flag: the statement cannot go on.
std::optional<Answer> RowAnswer(UDF_INIT* initid, const UDF_ARGS* args, char* error)
{
    Call& call = *reinterpret_cast<Call*>(initid->ptr);
    const FunctionInfo& function = *call.function;
    try {
        Arguments arguments;
        for (std::size_t i = 0; i < args->arg_count; ++i) {
            if (!args->args[i])
                return std::nullopt;
            if (function.arguments[i].kind == ArgumentKind::Rules && call.rules)
                arguments.rules = call.rules;
            else
                ReadArgument(function, args, i, CountIndex(function, i), arguments);
        }
        return function.body(arguments);
    } catch (const std::bad_alloc&) {
        *error = 1;
    } catch (const std::exception&) {
        // A row's own refused value: NULL for this row only.
    }
    return std::nullopt;
}

long long IntegerRow(UDF_INIT* initid, UDF_ARGS* args, char* isNull, char* error)
{
    *isNull = 1;
    const std::optional<Answer> answer = RowAnswer(initid, args, error);
    if (!answer)
        return 0;
    if (const auto* boolean = std::get_if<bool>(&*answer)) {
        *isNull = 0;
        return *boolean ? 1 : 0;
    }
    if (const auto* integer = std::get_if<long long>(&*answer)) {
        *isNull = 0;
        return *integer;
    }
    return 0;
}

// A text answer: a text that lives as long as the process as it is; another in the server's
// buffer of 255 bytes when it fits, else in the statement's state.
char* StringRow(UDF_INIT* initid, UDF_ARGS* args, char* result, unsigned long* length, char* isNull, char* error)
{
    *isNull = 1;
    std::optional<Answer> answer = RowAnswer(initid, args, error);
    if (!answer)
        return nullptr;
    if (const auto* lasting = std::get_if<std::string_view>(&*answer)) {
        *isNull = 0;
        *length = lasting->size();
        return const_cast<char*>(lasting->data());
    }
    char date[IsoDateBytes];
    std::string_view text;
    if (const auto* string = std::get_if<std::string>(&*answer))
        text = *string;
    else if (const auto* day = std::get_if<CivilDate>(&*answer))
        text = std::string_view(date, static_cast<std::size_t>(PutIsoDate(date, *day) - date));
    else
        return nullptr;
    *isNull = 0;
    *length = text.size();
    constexpr std::size_t ServerBuffer = 255;
    if (text.size() <= ServerBuffer) {
        std::memcpy(result, text.data(), text.size());
        return result;
    }
    Call& call = *reinterpret_cast<Call*>(initid->ptr);
    call.answer = std::get<std::string>(std::move(*answer));
    return call.answer.data();
}

}  // namespace

#define VELMORA_UDF extern "C" __attribute__((visibility("default")))

// RETURNS INTEGER: the entry points of an integer or boolean (1 or 0) answer.
#define VELMORA_INTEGER_UDF(name)                                                                  \
    VELMORA_UDF bool idcard_##name##_init(UDF_INIT* initid, UDF_ARGS* args, char* message)         \
    {                                                                                              \
        return Init(#name, true, initid, args, message);                                           \
    }                                                                                              \
    VELMORA_UDF void idcard_##name##_deinit(UDF_INIT* initid) { Deinit(initid); }                  \
    VELMORA_UDF long long idcard_##name(UDF_INIT* initid, UDF_ARGS* args, char* isNull, char* error) \
    {                                                                                              \
        return IntegerRow(initid, args, isNull, error);                                            \
    }

// RETURNS STRING: the entry points of a text answer (a date as YYYY-MM-DD).
#define VELMORA_STRING_UDF(name)                                                                   \
    VELMORA_UDF bool idcard_##name##_init(UDF_INIT* initid, UDF_ARGS* args, char* message)         \
    {                                                                                              \
        return Init(#name, false, initid, args, message);                                          \
    }                                                                                              \
    VELMORA_UDF void idcard_##name##_deinit(UDF_INIT* initid) { Deinit(initid); }                  \
    VELMORA_UDF char* idcard_##name(UDF_INIT* initid, UDF_ARGS* args, char* result, unsigned long* length, \
                                    char* isNull, char* error)                                     \
    {                                                                                              \
        return StringRow(initid, args, result, length, isNull, error);                             \
    }

VELMORA_INTEGER_UDF(valid)
VELMORA_STRING_UDF(reason)
VELMORA_STRING_UDF(place)
VELMORA_STRING_UDF(sex)
VELMORA_STRING_UDF(birthday)
VELMORA_INTEGER_UDF(age)
VELMORA_STRING_UDF(mask)
VELMORA_STRING_UDF(to18)
VELMORA_STRING_UDF(to15)
VELMORA_STRING_UDF(successors)
VELMORA_STRING_UDF(data_version)
