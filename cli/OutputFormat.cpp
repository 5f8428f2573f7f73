#include "OutputFormat.h"

#include "OptionHelp.h"

namespace velmora {

// The writers, each in a file of its own.
std::unique_ptr<LineWriter> MakeTsvWriter(std::string& out, LineKind kind);
std::unique_ptr<LineWriter> MakeJsonWriter(std::string& out, LineKind kind);
std::unique_ptr<LineWriter> MakeCsvWriter(std::string& out, LineKind kind);

namespace {

// Every format: the default first, then one row per flag.
const OutputFormat OutputFormats[] = {
    {nullptr, MakeTsvWriter, {}},
    {"json",
     MakeJsonWriter,
     {"JSON Lines instead: {\"number\",\"verdict\",\"place\",\"sex\",\"birthday\"}\n"
      "or {\"number\",\"verdict\",\"message\",\"reason\",\"expected\"}",
      "JSON Lines, as verify --json",
      "JSON Lines instead: {\"code\",\"place\"} or {\"code\",\"found\":false}",
      "JSON Lines instead: {\"number\",\"verdict\",\"converted\"} or\n"
      "{\"number\",\"verdict\",\"message\",\"reason\",\"expected\"}"}},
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

std::string FormatOptionsHelp(LineKind kind, std::size_t column)
{
    std::string help;
    for (const OutputFormat& format : OutputFormats)
        if (format.option)
            AppendOptionHelp(help, format.option, format.help[static_cast<std::size_t>(kind)], column);
    return help;
}

}  // namespace velmora
