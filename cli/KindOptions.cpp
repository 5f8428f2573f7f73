/*
 * Turns the table of document kinds into command-line options, their help text and the set of
 * accepted kinds. That table, walked in its order, ties the functions together: a resident-form
 * kind becomes a flag, an own-form kind a word in the list of --cards. The option rules have to be
 * in place before the arguments are parsed, since the reader asks for the flags by the same names.
 */
#include "KindOptions.h"

#include <string_view>

#include "Diagnostics.h"
#include "OptionHelp.h"

namespace velmora {

namespace {

struct KindHelp {
    const char* kind;
    const char* words;
};

// What --help says of each kind; a kind of the resident form is its flag's name.
constexpr KindHelp KindHelps[] = {
    {"permits",
     "accept the residence permits of Hong Kong, Macao and Taiwan\n"
     "residents: 18 characters, region 810000, 820000 or 830000"},
    {"foreign",
     "accept the permanent residence cards of foreigners, 2023\n"
     "form: 9, the province of acceptance, the nationality (ISO\n"
     "3166-1 numeric), birth date, sequence, check character; an\n"
     "unknown nationality is invalid (nationality)"},
    {"hk", "hk  Hong Kong identity cards: A123456(3), AB987654(A);\n"
           "    brackets half- or full-width, or none"},
    {"mo", "mo  Macao identity cards: 1234567(8), judged by their form\n"
           "    only, as no check rule is published (\"format only\")"},
    {"tw", "tw  Taiwan identity numbers: A123456789, and the resident\n"
           "    certificate numbers of 2021 (A800000014) and older\n"
           "    (AB12345677)"},
};

const char* HelpOf(const DocumentKind& kind)
{
    for (const KindHelp& help : KindHelps)
        if (std::string_view(help.kind) == kind.name)
            return help.words;
    // A kind without an entry above still compiles and is listed in the help, but without words.
    return "";
}

std::string CardNames()
{
    std::string names;
    for (const DocumentKind& kind : DocumentKinds) {
        if (kind.form != KindForm::Own)
            continue;
        if (!names.empty())
            names.push_back(',');
        names.append(kind.name);
    }
    return names;
}

}  // namespace

std::vector<OptionRule> WithDocumentOptions(std::vector<OptionRule> rules)
{
    for (const DocumentKind& kind : DocumentKinds)
        if (kind.form == KindForm::Resident)
            rules.push_back({kind.name, false});
    rules.push_back({CardsOptionName, true});
    return rules;
}

std::string DocumentOptionsHelp(std::size_t column)
{
    std::string help;
    for (const DocumentKind& kind : DocumentKinds)
        if (kind.form == KindForm::Resident)
            AppendOptionHelp(help, kind.name, HelpOf(kind), column);
    std::string cards = "accept the identity cards named, separated by commas\n(hk,mo,tw):";
    // The line break goes in front of each kind's words, so the list starts below the heading and
    // ends without a blank line.
    for (const DocumentKind& kind : DocumentKinds)
        if (kind.form == KindForm::Own)
            cards.append("\n").append(HelpOf(kind));
    AppendOptionHelp(help, std::string(CardsOptionName) + " LIST", cards, column);
    return help;
}

bool ReadDocumentOptions(const ParsedArguments& arguments, RegionOptions::Documents& documents, std::string& error)
{
    // Bits of an earlier call are dropped. After a false return the set may be partly filled:
    // "hk,zz" leaves hk in it.
    documents.reset();
    for (std::size_t i = 0; i < DocumentKindCount; ++i)
        if (DocumentKinds[i].form == KindForm::Resident && arguments.Has(DocumentKinds[i].name))
            documents.set(i);
    const std::optional<std::string> cards = arguments.Value(CardsOptionName);
    if (!cards)
        return true;
    // A view into cards, which has to outlive the loop.
    std::string_view rest = *cards;
    while (true) {
        const std::size_t comma = rest.find(',');
        const std::string_view word = rest.substr(0, comma);
        const DocumentKind* kind = DocumentKindNamed(word);
        // A resident-form name such as permits is refused here too, because it has its own flag.
        if (!kind || kind->form != KindForm::Own) {
            error = "--cards: unknown card " + Quoted(std::string(word)) + " (expected " + CardNames() +
                    " or several separated by commas)";
            return false;
        }
        // The distance from the table's start is the kind's index, the same numbering as the flags
        // use; a repeated word sets the same bit again.
        documents.set(static_cast<std::size_t>(kind - DocumentKinds));
        // Must come before the next step: npos + 1 wraps to 0, which would leave rest unchanged
        // and the loop endless.
        if (comma == std::string_view::npos)
            return true;
        rest = rest.substr(comma + 1);
    }
}

}  // namespace velmora
