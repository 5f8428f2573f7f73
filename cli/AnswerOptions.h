#pragma once
// The options that add answer fields to the verdicts or change how numbers are shown, alike in
// every output form: --age, --plausible, --on DATE, --mask[=F,B], --normalize.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Arguments.h"
#include "LineWriter.h"
#include "velmora/idnumber/HolderAge.h"

namespace velmora {

struct AnswerOptions {
    bool age = false;
    bool plausible = false;           // a valid number must also be plausible on the day on
    CivilDate on;                     // the day of the age and the check: --on, else today
    std::optional<MaskWidths> mask;   // every number shown masked
    bool normalize = false;           // numbers are normalized before they are judged
};

// Which of the options a command offers.
enum class AnswerOptionSet { MaskAndNormalize, All };

// rules with the answer options of the set added.
std::vector<OptionRule> WithAnswerOptions(std::vector<OptionRule> rules, AnswerOptionSet set);
// Takes the options from the arguments; false with a usage message.
bool ReadAnswerOptions(const ParsedArguments& arguments, AnswerOptions& out, std::string& error);
// The --help lines of the options of the set, each indented by two spaces, its words from
// column on.
std::string AnswerOptionsHelp(AnswerOptionSet set, std::size_t column);

// The holder's age the options ask for, of a number judged valid: nothing when no age is
// asked or the day lies before the birth.
std::optional<int> HolderAgeOf(const AnswerOptions& options, std::string_view validNumber);

}  // namespace velmora
