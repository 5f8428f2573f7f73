#include "OutputFormat.h"

#include <algorithm>
#include <string_view>

namespace velmora {

namespace {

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

std::string FormatOptionsHelp(LineKind kind, std::size_t column)
{
    std::string help;
    for (const OutputFormat& format : OutputFormats) {
        if (!format.option)
            continue;
        std::string line = std::string("  --") + format.option;
        std::string_view words = format.help[static_cast<std::size_t>(kind)];
        for (;;) {
            line.resize(std::max(line.size(), column), ' ');
            const std::size_t lf = words.find('\n');
            help.append(line).append(words.substr(0, lf)).push_back('\n');
            if (lf == std::string_view::npos)
                break;
            words.remove_prefix(lf + 1);
            line.clear();
        }
    }
    return help;
}

}  // namespace velmora
