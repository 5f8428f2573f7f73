// The SQL functions as a loadable SQLite extension. Each function only turns SQLite's values
// into the arguments of IdcardFunctions.h and its answer back; every one is deterministic and
// innocuous (no side effects, nothing but its arguments read).
#include <sqlite3ext.h>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "velmora/sql/IdcardFunctions.h"

SQLITE_EXTENSION_INIT1

namespace {

using namespace velmora;

// The bytes of a value as text (a number as its decimal text, a blob as it is).
std::string_view TextOf(sqlite3_value* value)
{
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

void ResultString(sqlite3_context* context, std::string_view text)
{
    sqlite3_result_text64(context, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void ResultText(sqlite3_context* context, const std::optional<std::string>& text)
{
    if (text)
        ResultString(context, *text);
    else
        sqlite3_result_null(context);
}

// The rules of the argument after the number, or the default rules when there is none.
const RegionRules& RulesArgument(int argc, sqlite3_value** argv, int index)
{
    return argc > index ? sql::RulesNamed(TextOf(argv[index])) : sql::DefaultRules();
}

// Calls body with the number and the rules at ruleIndex, after the NULL test; turns any
// exception (an unknown rules text, no memory) into the statement's error.
template <int RulesIndex, typename Body>
void Call(sqlite3_context* context, int argc, sqlite3_value** argv, Body body)
{
    if (AnyNull(argc, argv)) {
        sqlite3_result_null(context);
        return;
    }
    try {
        body(TextOf(argv[0]), RulesArgument(argc, argv, RulesIndex));
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    } catch (const std::exception& error) {
        sqlite3_result_error(context, error.what(), -1);
    }
}

void Valid(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        sqlite3_result_int(context, sql::IsValid(number, rules) ? 1 : 0);
    });
}

void Reason(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        if (const char* reason = sql::InvalidReason(number, rules))
            sqlite3_result_text(context, reason, -1, SQLITE_STATIC);
        else
            sqlite3_result_null(context);
    });
}

void Place(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        const VerifyResult result = sql::Verify(number, rules);
        ResultText(context, result.valid() && !result.fields.place.empty() ? std::optional(result.fields.place) : std::nullopt);
    });
}

void Sex(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        const VerifyResult result = sql::Verify(number, rules);
        ResultText(context, result.valid() && !result.fields.sex.empty() ? std::optional(result.fields.sex) : std::nullopt);
    });
}

void Birthday(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        const std::optional<CivilDate> birth = sql::Birthday(number, rules);
        ResultText(context, birth ? std::optional(IsoDateText(*birth)) : std::nullopt);
    });
}

void Age(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<2>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        const std::optional<CivilDate> on = ParseIsoDate(TextOf(argv[1]));
        if (!on) {
            sqlite3_result_error(context, "idcard_age: on_date must be a date written YYYY-MM-DD", -1);
            return;
        }
        const std::optional<int> age = sql::AgeOn(number, *on, rules);
        if (age)
            sqlite3_result_int(context, *age);
        else
            sqlite3_result_null(context);
    });
}

void Mask(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    // The counts are no rules: Call's rules index lies beyond them.
    Call<3>(context, argc, argv, [&](std::string_view number, const RegionRules&) {
        const long long front = argc > 1 ? sqlite3_value_int64(argv[1]) : sql::DefaultMaskFront;
        const long long back = argc > 2 ? sqlite3_value_int64(argv[2]) : sql::DefaultMaskBack;
        ResultString(context, sql::Mask(number, front, back));
    });
}

void To18(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        ResultText(context, sql::LongForm(number, rules));
    });
}

void To15(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    Call<1>(context, argc, argv, [&](std::string_view number, const RegionRules& rules) {
        ResultText(context, sql::ShortForm(number, rules));
    });
}

struct Function {
    const char* name;
    int minArgs;
    int maxArgs;
    void (*body)(sqlite3_context*, int, sqlite3_value**);
};

constexpr Function Functions[] = {
    {"idcard_valid", 1, 2, Valid},      {"idcard_reason", 1, 2, Reason}, {"idcard_place", 1, 2, Place},
    {"idcard_sex", 1, 2, Sex},          {"idcard_birthday", 1, 2, Birthday}, {"idcard_age", 2, 3, Age},
    {"idcard_mask", 1, 3, Mask},        {"idcard_to18", 1, 2, To18},     {"idcard_to15", 1, 2, To15},
};

}  // namespace

extern "C" __attribute__((visibility("default"))) int sqlite3_velmora_init(sqlite3* db, char** errorMessage,
                                                                        const sqlite3_api_routines* api)
{
    SQLITE_EXTENSION_INIT2(api);
    constexpr int Flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    for (const Function& function : Functions) {
        for (int args = function.minArgs; args <= function.maxArgs; ++args) {
            const int status = sqlite3_create_function_v2(db, function.name, args, Flags, nullptr, function.body,
                                                          nullptr, nullptr, nullptr);
            if (status != SQLITE_OK) {
                if (errorMessage)
                    *errorMessage = sqlite3_mprintf("cannot register %s: %s", function.name, sqlite3_errstr(status));
                return status;
            }
        }
    }
    return SQLITE_OK;
}
