#pragma once
// The rules argument of the functions: which region modes a verdict runs in, written as
// idcard's options are named: 'default' (the dialog's rules), or 'history', a document kind's
// name ('permits'), or several of them separated by commas ('history,permits').
#include <stdexcept>
#include <string>
#include <string_view>

#include "velmora/validate/RegionOptions.h"

namespace velmora::functions {

inline constexpr char DefaultRulesText[] = "default";

// The modes of a rules text; RegionRulesOf turns them into rules on the built-in data.
struct RulesChoice {
    bool history = false;
    RegionOptions::Documents documents;
    friend bool operator==(const RulesChoice&, const RulesChoice&) = default;
};

// A rules text that names no known mode; what() says which word (QuotedText: control
// characters escaped, at most a line of it, cut between characters) and what is accepted.
class UnknownRules : public std::invalid_argument {
public:
    explicit UnknownRules(std::string_view word);
    // The same in at most maxBytes (MariaDB shows 80 bytes of a message): the word shorter, and
    // the list of what is accepted ending in "..." where it does not fit.
    std::string ShortMessage(std::size_t maxBytes) const;

private:
    std::string m_word;   // the start of the word as given
};

// The modes a rules text names; throws UnknownRules for anything else (an empty text too).
RulesChoice ParseRules(std::string_view text);

// "'default', 'history', 'permits' or several of them separated by commas".
std::string AcceptedRulesText();

}  // namespace velmora::functions
