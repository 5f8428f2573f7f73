#include "velmora/functions/RulesText.h"

#include "velmora/validate/Verify.h"

namespace velmora::functions {

std::string AcceptedRulesText()
{
    std::string names = std::string("'") + DefaultRulesText + "', '" + HistoryOptionName + "'";
    for (const DocumentKind& kind : DocumentKinds)
        names.append(", '").append(kind.option).append("'");
    return names + " or several of the last separated by commas";
}

RulesChoice ParseRules(std::string_view text)
{
    RulesChoice choice;
    const auto fail = [&](std::string_view word) {
        // The word quoted as given, but never more than a line of it.
        constexpr std::size_t Shown = 40;
        std::string shown(word.substr(0, Shown));
        if (word.size() > Shown)
            shown += "...";
        return UnknownRules("unknown idcard rules '" + shown + "': expected " + AcceptedRulesText());
    };
    if (TrimWhiteSpace(text) == DefaultRulesText)
        return choice;
    std::string_view rest = text;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = TrimWhiteSpace(rest.substr(0, comma));
        bool known = word == HistoryOptionName;
        choice.history = choice.history || known;
        for (std::size_t i = 0; i < DocumentKindCount; ++i) {
            if (word == DocumentKinds[i].option) {
                choice.documents.set(i);
                known = true;
            }
        }
        if (!known)
            throw fail(word.empty() ? text : word);
        if (comma == std::string_view::npos)
            return choice;
        rest = rest.substr(comma + 1);
    }
}

}  // namespace velmora::functions
