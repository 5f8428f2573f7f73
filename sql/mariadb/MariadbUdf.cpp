// The SQL functions as MariaDB / MySQL user-defined functions (CREATE FUNCTION ... SONAME
// 'velmora.so'). Each function only turns the server's arguments into those of
// IdcardFunctions.h and its answer back. A statement's state (its rules, the text answered)
// lives in the UDF_INIT of that statement, used by one thread at a time.
#include <mysql.h>

#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/sql/IdcardFunctions.h"

namespace {

using namespace velmora;

struct Call {
    const RegionRules* rules = nullptr;   // when the rules argument is constant (or absent)
    std::string answer;                   // the text a string function returns
};

std::optional<std::string_view> Argument(const UDF_ARGS* args, unsigned index)
{
    if (!args->args[index])
        return std::nullopt;
    return std::string_view(args->args[index], args->lengths[index]);
}

void Message(char* message, const std::string& text)
{
    // The server's buffer holds MYSQL_ERRMSG_SIZE bytes.
    std::strncpy(message, text.c_str(), MYSQL_ERRMSG_SIZE - 1);
    message[MYSQL_ERRMSG_SIZE - 1] = '\0';
}

// Checks the argument count, asks for strings (integers for mask's counts) and reads a
// constant rules text at once, so that an unknown one stops the statement with its message.
bool Init(const char* name, UDF_INIT* initid, UDF_ARGS* args, char* message, unsigned minArgs, unsigned maxArgs,
          int rulesIndex)
{
    if (args->arg_count < minArgs || args->arg_count > maxArgs) {
        Message(message, std::string(name) + " takes " + std::to_string(minArgs) +
                             (minArgs == maxArgs ? "" : " to " + std::to_string(maxArgs)) + " arguments");
        return true;
    }
    for (unsigned i = 0; i < args->arg_count; ++i)
        args->arg_type[i] = STRING_RESULT;
    try {
        auto call = std::make_unique<Call>();
        if (rulesIndex < 0 || args->arg_count <= static_cast<unsigned>(rulesIndex))
            call->rules = &sql::DefaultRules();
        else if (args->args[rulesIndex])
            call->rules = &sql::RulesNamed(*Argument(args, static_cast<unsigned>(rulesIndex)));
        initid->ptr = reinterpret_cast<char*>(call.release());
    } catch (const std::exception& error) {
        Message(message, std::string(name) + ": " + error.what());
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

Call& CallOf(UDF_INIT* initid)
{
    return *reinterpret_cast<Call*>(initid->ptr);
}

// The number and the rules of a row; nothing when one of them is NULL. A rules text that
// changes from row to row is read for each row.
bool RowArguments(UDF_INIT* initid, const UDF_ARGS* args, unsigned rulesIndex, std::string_view& number,
                  const RegionRules*& rules)
{
    for (unsigned i = 0; i < args->arg_count; ++i)
        if (!args->args[i])
            return false;
    number = *Argument(args, 0);
    rules = CallOf(initid).rules;
    if (!rules)
        rules = &sql::RulesNamed(*Argument(args, rulesIndex));
    return true;
}

// Runs body on the row's arguments: NULL out for a NULL in; an exception (an unknown rules
// text of a row, no memory) makes the row's answer an error.
template <typename Answer, typename Body>
Answer Row(UDF_INIT* initid, const UDF_ARGS* args, unsigned rulesIndex, char* isNull, char* error, Body body)
{
    *isNull = 1;
    try {
        std::string_view number;
        const RegionRules* rules = nullptr;
        if (RowArguments(initid, args, rulesIndex, number, rules))
            return body(number, *rules);
    } catch (const std::exception&) {
        *error = 1;
    }
    return Answer{};
}

// A text answer kept in the statement's state; NULL when there is none.
char* TextAnswer(UDF_INIT* initid, const std::optional<std::string>& text, unsigned long* length, char* isNull)
{
    if (!text)
        return nullptr;
    Call& call = CallOf(initid);
    call.answer = *text;
    *length = call.answer.size();
    *isNull = 0;
    return call.answer.data();
}

}  // namespace

#define VELMORA_UDF extern "C" __attribute__((visibility("default")))

// idcard_valid(number [, rules]) RETURNS INTEGER: 1 or 0.
VELMORA_UDF bool idcard_valid_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_valid", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_valid_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF long long idcard_valid(UDF_INIT* initid, UDF_ARGS* args, char* isNull, char* error)
{
    return Row<long long>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        *isNull = 0;
        return sql::IsValid(number, rules) ? 1LL : 0LL;
    });
}

// idcard_reason(number [, rules]) RETURNS STRING.
VELMORA_UDF bool idcard_reason_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_reason", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_reason_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_reason(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                                char* error)
{
    return Row<char*>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        const char* reason = sql::InvalidReason(number, rules);
        return TextAnswer(initid, reason ? std::optional<std::string>(reason) : std::nullopt, length, isNull);
    });
}

// idcard_place / idcard_sex(number [, rules]) RETURNS STRING.
VELMORA_UDF bool idcard_place_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_place", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_place_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_place(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                               char* error)
{
    return Row<char*>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        const VerifyResult result = sql::Verify(number, rules);
        return TextAnswer(initid, result.valid() && !result.fields.place.empty() ? std::optional(result.fields.place) : std::nullopt, length, isNull);
    });
}

VELMORA_UDF bool idcard_sex_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_sex", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_sex_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_sex(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                             char* error)
{
    return Row<char*>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        const VerifyResult result = sql::Verify(number, rules);
        return TextAnswer(initid, result.valid() && !result.fields.sex.empty() ? std::optional(result.fields.sex) : std::nullopt, length, isNull);
    });
}

// idcard_birthday(number [, rules]) RETURNS STRING: YYYY-MM-DD (CAST(... AS DATE) makes it a date).
VELMORA_UDF bool idcard_birthday_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_birthday", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_birthday_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_birthday(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                                  char* error)
{
    return Row<char*>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        const std::optional<CivilDate> birth = sql::Birthday(number, rules);
        return TextAnswer(initid, birth ? std::optional(IsoDateText(*birth)) : std::nullopt, length, isNull);
    });
}

// idcard_age(number, on_date [, rules]) RETURNS INTEGER; on_date a DATE or its YYYY-MM-DD text.
VELMORA_UDF bool idcard_age_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_age", initid, args, message, 2, 3, 2);
}
VELMORA_UDF void idcard_age_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF long long idcard_age(UDF_INIT* initid, UDF_ARGS* args, char* isNull, char* error)
{
    return Row<long long>(initid, args, 2, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        // A DATETIME or TIMESTAMP comes as "YYYY-MM-DD hh:mm:ss": its day counts.
        const std::optional<CivilDate> on = ParseIsoDate(Argument(args, 1)->substr(0, 10));
        if (!on) {
            *error = 1;
            return 0LL;
        }
        const std::optional<int> age = sql::AgeOn(number, *on, rules);
        *isNull = age ? 0 : 1;
        return age ? static_cast<long long>(*age) : 0LL;
    });
}

// idcard_mask(number [, keep_front [, keep_back]]) RETURNS STRING.
VELMORA_UDF bool idcard_mask_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    // A constant negative count stops the statement with the message (a row's own one gives NULL).
    for (unsigned i = 1; i < args->arg_count && i < 3; ++i) {
        if (args->arg_type[i] == INT_RESULT && args->args[i] && *reinterpret_cast<const long long*>(args->args[i]) < 0) {
            Message(message, sql::NegativeMaskCountMessage);
            return true;
        }
    }
    if (Init("idcard_mask", initid, args, message, 1, 3, -1))
        return true;
    for (unsigned i = 1; i < args->arg_count; ++i)
        args->arg_type[i] = INT_RESULT;
    return false;
}
VELMORA_UDF void idcard_mask_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_mask(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                              char* error)
{
    return Row<char*>(initid, args, 0, isNull, error, [&](std::string_view number, const RegionRules&) {
        const auto count = [&](unsigned index, long long byDefault) {
            return args->arg_count > index ? *reinterpret_cast<const long long*>(args->args[index]) : byDefault;
        };
        return TextAnswer(initid, sql::Mask(number, count(1, sql::DefaultMaskFront), count(2, sql::DefaultMaskBack)),
                          length, isNull);
    });
}

// idcard_to18 / idcard_to15(number [, rules]) RETURNS STRING.
VELMORA_UDF bool idcard_to18_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_to18", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_to18_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_to18(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                              char* error)
{
    return Row<char*>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        return TextAnswer(initid, sql::LongForm(number, rules), length, isNull);
    });
}

VELMORA_UDF bool idcard_to15_init(UDF_INIT* initid, UDF_ARGS* args, char* message)
{
    return Init("idcard_to15", initid, args, message, 1, 2, 1);
}
VELMORA_UDF void idcard_to15_deinit(UDF_INIT* initid) { Deinit(initid); }
VELMORA_UDF char* idcard_to15(UDF_INIT* initid, UDF_ARGS* args, char*, unsigned long* length, char* isNull,
                              char* error)
{
    return Row<char*>(initid, args, 1, isNull, error, [&](std::string_view number, const RegionRules& rules) {
        return TextAnswer(initid, sql::ShortForm(number, rules), length, isNull);
    });
}
