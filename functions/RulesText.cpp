/*
 * Reads a rules text into its modes and words the refusal of an unknown one. The parser takes the
 * words between commas one by one and throws at the first that is neither the history option nor a
 * document kind. The exception makes its full message at once and keeps the start of the word for
 * the short one. Both messages list the kinds from the table the parser compares with.
 */
#include "velmora/functions/RulesText.h"

#include <algorithm>
#include <vector>

#include "velmora/functions/MessageText.h"
#include "velmora/validate/Verify.h"

namespace velmora::functions {

namespace {

// Bytes of the word a message shows at most.
constexpr std::size_t ShownWordBytes = 48;
// Must stay well below the 192 bytes that m_word keeps, so that a character split at the end of
// m_word is never shown.
constexpr std::size_t ShortWordBytes = 20;

std::vector<std::string> AcceptedNames()
{
    std::vector<std::string> names = {DefaultRulesText, HistoryOptionName};
    for (const DocumentKind& kind : DocumentKinds)
        names.emplace_back(kind.option);
    return names;
}

}  // namespace

UnknownRules::UnknownRules(std::string_view word)
    : std::invalid_argument("unknown idcard rules '" + QuotedText(word, ShownWordBytes) +
                            "': expected " + AcceptedRulesText()),
      m_word(word.substr(0, 4 * ShownWordBytes))
{
}

std::string UnknownRules::ShortMessage(std::size_t maxBytes) const
{
    std::string message = "unknown idcard rules '" + QuotedText(m_word, ShortWordBytes) + "'; expected";
    const std::vector<std::string> names = AcceptedNames();
    constexpr std::string_view More = " ...";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string piece = (i == 0 ? " " : ", ") + names[i];
        const std::size_t room = i + 1 < names.size() ? maxBytes - std::min(maxBytes, More.size()) : maxBytes;
        // The message is cut as well, since the quoted word alone may already exceed the limit.
        if (message.size() + piece.size() > room)
            return std::string(CutMessage(message, maxBytes - std::min(maxBytes, More.size()))).append(More);
        message += piece;
    }
    return message;
}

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
    // The default stands only alone: in a list it matches no word below, so "default,history" is
    // refused.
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
        // An empty word, as after the comma of "history,", would show nothing, so the whole text
        // is quoted instead.
        if (!known)
            throw UnknownRules(word.empty() ? text : word);
        if (comma == std::string_view::npos)
            return choice;
        rest = rest.substr(comma + 1);
    }
}

}  // namespace velmora::functions
