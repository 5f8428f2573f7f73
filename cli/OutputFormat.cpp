/*
 * Keeps the output formats in one constant table, which the public functions walk from the top.
 * The same rows supply the flags added to a command's option rules, the match against parsed
 * arguments or a single flag name, and the help text. The default row has a null option, so each
 * walk tests option before using it. Returned references and pointers lead into the table and stay
 * valid for the whole run.
 */
#include "OutputFormat.h"

#include <utility>

#include "AnswerColumns.h"
#include "OptionHelp.h"
#include "WriterMakers.h"

namespace velmora {

namespace {

// Every format: the default first, then one row per flag.
const OutputFormat OutputFormats[] = {
    {nullptr, MakeTsvWriter, {}},
    {"json",
     MakeJsonWriter,
     {"JSON Lines instead: {@passed@}\nor {@failed@}",
      "JSON Lines, as verify --json",
      "JSON Lines instead: {\"code\",\"place\"} or {\"code\",\"found\":false}",
      "JSON Lines instead: {@passed@} or\n{@failed@}"}},
    {"csv",
     MakeCsvWriter,
     {"CSV instead, after a header line: number and the answer\n"
      "columns of --column, the region always there",
      "CSV instead, after the header line number,verdict,place,sex,birthday",
      "CSV instead, after the header line code,found,place,region",
      "CSV instead, after a header line: number and the answer\n"
      "columns of --column"}},
};

}  // namespace

std::vector<OptionRule> WithFormatOptions(std::vector<OptionRule> rules)
{
    for (const OutputFormat& format : OutputFormats)
        if (format.option)
            rules.push_back({format.option, false});
    return rules;
}

const OutputFormat& ChosenFormat(const ParsedArguments& arguments)
{
    // The first row whose flag is present wins, so with both json and csv given the result is
    // json, whatever their order on the command line.
    for (const OutputFormat& format : OutputFormats)
        if (format.option && arguments.Has(format.option))
            return format;
    return OutputFormats[0];
}

const OutputFormat* FormatNamed(std::string_view option)
{
    for (const OutputFormat& format : OutputFormats)
        if (format.option && option == format.option)
            return &format;
    return nullptr;
}

namespace {

// The text with the names of the fields of a valid and of an invalid line of kind (AnswerColumns.h),
// each quoted and after "number", in place of @passed@ and @failed@.
std::string WithFieldNames(std::string text, LineKind kind)
{
    for (const auto& [mark, carrier] : {std::pair{std::string_view("@passed@"), Carrier::Passed},
                                        std::pair{std::string_view("@failed@"), Carrier::Failed}}) {
        // Replaces the first occurrence of each mark. A text without marks, such as the csv ones,
        // passes through unchanged.
        const std::size_t at = text.find(mark);
        if (at == std::string::npos)
            continue;
        std::string names = "\"number\"";
        for (const AnswerColumnEntry& entry : FixedColumnsOf(kind, carrier))
            names.append(",\"").append(entry.name).append("\"");
        // With a single fixed column named place, {@passed@} becomes {"number","place"}; the
        // braces come from the help text itself.
        text.replace(at, mark.size(), names);
    }
    return text;
}

}  // namespace

std::string FormatOptionsHelp(LineKind kind, std::size_t column)
{
    std::string help;
    // kind indexes help directly, so a row with a flag needs a text for each LineKind: a null
    // entry would be turned into a std::string.
    for (const OutputFormat& format : OutputFormats)
        if (format.option)
            AppendOptionHelp(help, format.option, WithFieldNames(format.help[static_cast<std::size_t>(kind)], kind),
                             column);
    return help;
}

}  // namespace velmora
