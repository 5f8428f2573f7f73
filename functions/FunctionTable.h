#pragma once
// Every function the hosts offer (the SQL engines, Python, the spreadsheet), described once:
// its name, its arguments, the kind of its answer, a line on what it does in Chinese and in
// English, and its body. A host's adapter walks this table: it turns the host's values into
// Arguments, calls the body and turns the Answer back into a value of the host. A new function
// is one row here and one body in IdcardFunctions.h.
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "velmora/functions/IdcardFunctions.h"

namespace velmora::functions {

enum class ArgumentKind {
    Number,   // the text judged: any bytes
    Rules,    // a rules text (RulesText.h)
    Date,     // a calendar day (a host's date value, or a text that ParseDateArgument reads)
    Count,    // a whole number of characters
};

struct ArgumentInfo {
    const char* name;        // as every host names it: "number", "rules", "on_date", "keep_front"
    ArgumentKind kind;
    const char* byDefault;   // the value taken when it is left out, as text ("default", "6");
                             // nullptr when it must be given. Only the last arguments have one.
};

enum class AnswerKind {
    Boolean,   // true or false
    Integer,   // a whole number
    Text,      // UTF-8 text
    Date,      // a calendar day
};

// The values of one call, converted by the host; what a call leaves out keeps its default.
struct Arguments {
    std::string_view number;
    const RegionRules* rules = nullptr;   // nullptr: the default rules
    CivilDate date;
    std::array<long long, 2> counts = {DefaultMaskFront, DefaultMaskBack};   // the Count arguments in order
};

// No answer (the host's NULL or None), or the answer of the row's kind. A Text answer is a
// std::string of its own, or a std::string_view of a text that lives as long as the process
// (a word of the functions, a prepared place), which a host may hand over without copying.
using Answer = std::variant<std::monostate, bool, long long, std::string, std::string_view, CivilDate>;
// The text of a Text answer, either way it is held; empty for any other.
std::string_view TextOf(const Answer& answer);

struct FunctionInfo {
    const char* name;                          // "valid"; the SQL engines call it "idcard_valid"
    std::span<const ArgumentInfo> arguments;   // in the order a call gives them
    AnswerKind answer;
    const char* summaryChinese;                // one line each
    const char* summaryEnglish;
    // Throws std::invalid_argument (with the message a host shows) for a value the function
    // refuses, std::bad_alloc when memory runs out.
    Answer (*body)(const Arguments&);

    // The arguments a call must give (those without a default).
    std::size_t requiredCount() const;
    // The index of the first argument of a kind, or -1 when there is none.
    int indexOf(ArgumentKind kind) const;
};

// The prefix of every function's name in SQL.
inline constexpr char SqlNamePrefix[] = "idcard_";
inline std::string SqlName(const FunctionInfo& function)
{
    return SqlNamePrefix + std::string(function.name);
}

// What an SQL host says of a date argument that ParseDateArgument refuses:
// "idcard_age: on_date must be a date written YYYY-MM-DD (or a date and time)".
std::string DateArgumentMessage(const FunctionInfo& function, const ArgumentInfo& argument);

// Every function, in the order the documentation lists them.
std::span<const FunctionInfo> Functions();
// The function of that name ("valid"), or nullptr.
const FunctionInfo* FindFunction(std::string_view name);

}  // namespace velmora::functions
