#pragma once
// The output formats of idcard and the options that choose one, declared once for every
// command that writes lines. Tab-separated lines are the default; each other format has a
// flag. Adding a format is one LineWriter in a file of its own and its row, with its help
// words, in OutputFormats (OutputFormat.cpp).
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Arguments.h"
#include "LineWriter.h"

namespace velmora {

struct OutputFormat {
    const char* option;   // the flag that picks it (without "--"); nullptr for the default
    // A writer of the kind of lines, appending to out.
    std::unique_ptr<LineWriter> (*make)(std::string& out, LineKind kind);
    // What --help says of the flag, by LineKind; lines separated by '\n'.
    std::array<const char*, 4> help;

    std::unique_ptr<LineWriter> Writer(std::string& out, LineKind kind) const { return make(out, kind); }
};

// rules with the flag of every format added.
std::vector<OptionRule> WithFormatOptions(std::vector<OptionRule> rules);
// The format the arguments pick: the default when no format flag is given.
const OutputFormat& ChosenFormat(const ParsedArguments& arguments);
// The format of a flag ("csv"); nullptr for an unknown one.
const OutputFormat* FormatNamed(std::string_view option);
// The --help lines of the format flags: each flag indented by two spaces, its words from
// column on.
std::string FormatOptionsHelp(LineKind kind, std::size_t column);

}  // namespace velmora
