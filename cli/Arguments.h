#pragma once
// Options and operands of one command line.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct OptionRule {
    const char* name;   // without the leading "--"
    bool takesValue;
    // The value may be left out; then it is given only as "--name=value", never as the next
    // argument, which stays an operand.
    bool valueOptional = false;
};

struct ParsedArguments {
    std::map<std::string, std::string> options;   // flags map to the empty text
    std::vector<std::string> operands;

    bool Has(const std::string& name) const { return options.count(name) != 0; }
    std::optional<std::string> Value(const std::string& name) const;
};

// Reads "--name value", "--name=value", flags, "-h" for "--help" and operands; "--" ends the
// options. A repeated option keeps its last value. False with a message for anything unknown.
bool ParseArguments(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
                    ParsedArguments& out, std::string& error);

// A whole decimal number in [low, high], nothing else.
std::optional<unsigned long long> ParseUnsigned(const std::string& text, unsigned long long low,
                                                unsigned long long high);

}  // namespace velmora
