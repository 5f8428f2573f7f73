/*
 * Sorts the words of a command line into options and operands in one pass from left to right. A
 * "--name" option is looked up in the caller's rules, and its rule decides whether a value is
 * taken and from where. What has been read goes straight into the caller's ParsedArguments, so
 * after a false return it holds the part before the faulty word.
 */
#include "Arguments.h"

#include <charconv>

#include "Diagnostics.h"

namespace velmora {

std::optional<std::string> ParsedArguments::Value(const std::string& name) const
{
    const auto found = options.find(name);
    if (found == options.end())
        return std::nullopt;
    return found->second;
}

static const OptionRule* FindRule(const std::vector<OptionRule>& rules, const std::string& name)
{
    for (const OptionRule& rule : rules)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

bool ParseArguments(const std::vector<std::string>& args, const std::vector<OptionRule>& rules,
                    ParsedArguments& out, std::string& error)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is shorter than two characters and so counts as an operand, as does
        // everything after "--".
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            out.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "-h") {
            // operator[] makes the key with an empty text, which is enough for Has(); no rule is
            // consulted for -h.
            out.options["help"];
            continue;
        }
        if (arg.compare(0, 2, "--") != 0) {
            error = "unknown option " + Quoted(arg);
            return false;
        }
        const std::size_t equals = arg.find('=');
        // In "--mask=3,4" the equals sign stands at index 6, so substr(2, 4) gives "mask".
        const std::string name = arg.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
        const OptionRule* rule = FindRule(rules, name);
        if (!rule) {
            error = "unknown option " + Quoted("--" + name);
            return false;
        }
        if (!rule->takesValue) {
            if (equals != std::string::npos) {
                error = "option " + Quoted("--" + name) + " takes no value";
                return false;
            }
            out.options[name];
        } else if (equals != std::string::npos) {
            out.options[name] = arg.substr(equals + 1);
        } else if (rule->valueOptional) {
            out.options[name];
        } else if (i + 1 < args.size()) {
            // The next word is taken even when it starts with a dash, and ++i keeps the loop from
            // reading it again.
            out.options[name] = args[++i];
        } else {
            error = "option " + Quoted("--" + name) + " needs a value";
            return false;
        }
    }
    return true;
}

std::optional<unsigned long long> ParseUnsigned(const std::string& text, unsigned long long low,
                                                unsigned long long high)
{
    unsigned long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, value);
    // from_chars reports overflow in problem and stops at the first character that is no digit, so
    // "12x" fails on stop != end.
    if (text.empty() || problem != std::errc() || stop != end || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace velmora
