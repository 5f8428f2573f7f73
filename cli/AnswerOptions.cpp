/*
 * Declares the answer options, reads them from parsed arguments into AnswerOptions and prints
 * their help. The same AnswerOptionSet should go to WithAnswerOptions and AnswerOptionsHelp, so
 * that a command's help shows what its parser accepts. ReadAnswerOptions takes no set: an option
 * that was not offered is simply absent from the arguments. HolderAgeOf later uses the day settled
 * there.
 */
#include "AnswerOptions.h"

#include "Diagnostics.h"
#include "OptionHelp.h"

namespace velmora {

namespace {

constexpr OptionRule AgeOption{"age", false};
constexpr OptionRule OnOption{"on", true};
constexpr OptionRule PlausibleOption{"plausible", false};
constexpr OptionRule MaskOption{"mask", true, true};
constexpr OptionRule NormalizeOption{"normalize", false};

// A mask keeps at most this many characters at either end: more is never a number's middle.
constexpr unsigned long long MaxMaskKeep = 1000;

// Writes widths only on success; a failure leaves them alone and fills error.
bool ReadMask(const std::string& value, MaskWidths& widths, std::string& error)
{
    // A bare --mask arrives as an empty text and takes the default widths.
    if (value.empty()) {
        widths = {DefaultMaskFront, DefaultMaskBack};
        return true;
    }
    const std::size_t comma = value.find(',');
    const auto front = ParseUnsigned(value.substr(0, comma), 0, MaxMaskKeep);
    // For "3,4" the comma is at 1, so front reads "3" and back reads "4". Without a comma the
    // whole text goes to front and back stays empty, so "6" is refused. In "1,2,3" back gets
    // "2,3", which is no whole number and is refused as well.
    const auto back =
        comma == std::string::npos ? std::nullopt : ParseUnsigned(value.substr(comma + 1), 0, MaxMaskKeep);
    if (!front || !back) {
        error = "--mask=" + Quoted(value) + " is not F,B (the characters kept in front and at the back, 0 to " +
                std::to_string(MaxMaskKeep) + ")";
        return false;
    }
    // The casts lose nothing, since both numbers are at most MaxMaskKeep.
    widths = {static_cast<std::size_t>(*front), static_cast<std::size_t>(*back)};
    return true;
}

}  // namespace

std::vector<OptionRule> WithAnswerOptions(std::vector<OptionRule> rules, AnswerOptionSet set)
{
    if (set == AnswerOptionSet::All) {
        rules.push_back(AgeOption);
        rules.push_back(PlausibleOption);
        rules.push_back(OnOption);
    }
    rules.push_back(MaskOption);
    rules.push_back(NormalizeOption);
    return rules;
}

// On false, out may already hold some of the options, so the caller must not go on with it.
bool ReadAnswerOptions(const ParsedArguments& arguments, AnswerOptions& out, std::string& error)
{
    out.age = arguments.Has(AgeOption.name);
    out.plausible = arguments.Has(PlausibleOption.name);
    out.normalize = arguments.Has(NormalizeOption.name);
    if (const auto on = arguments.Value(OnOption.name)) {
        // This test needs the age and plausible flags read above. A day alone would change no
        // answer, so it is refused as a usage error.
        if (!out.age && !out.plausible) {
            error = "--on gives the day of --age or --plausible, neither of which is given";
            return false;
        }
        const auto date = ParseIsoDate(*on);
        if (!date) {
            error = "--on " + Quoted(*on) + " is not a date (YYYY-MM-DD)";
            return false;
        }
        out.on = *date;
    } else if (out.age || out.plausible) {
        // Today is read once here, so numbers judged with these options share one day even when a
        // run passes midnight. With neither option given, out.on keeps the value it came with.
        out.on = Today();
    }
    if (const auto mask = arguments.Value(MaskOption.name)) {
        MaskWidths widths;
        if (!ReadMask(*mask, widths, error))
            return false;
        out.mask = widths;
    }
    return true;
}

std::string AnswerOptionsHelp(AnswerOptionSet set, std::size_t column)
{
    std::string help;
    if (set == AnswerOptionSet::All) {
        AppendOptionHelp(help, "age",
                         "add the holder's age: whole years reached on --on DATE\n"
                         "(YYYY-MM-DD, default today); a birthday not yet reached\n"
                         "does not count, one on 29 February counts from 1 March\n"
                         "in common years; empty for an invalid number",
                         column);
        AppendOptionHelp(help, "plausible",
                         "also refuse a number no real holder can carry: a birth\n"
                         "after --on DATE (reason date), or a former code of\n"
                         "--history that had left the list before the birth year\n"
                         "(reason region); a code created after the birth is fine",
                         column);
    }
    AppendOptionHelp(help, "mask[=F,B]",
                     "show every number with all but its first F and last B\n"
                     "characters replaced by * (default 6,4): the unmasked\n"
                     "number is printed nowhere, also not in the rows of --column",
                     column);
    AppendOptionHelp(help, "normalize",
                     "before judging, remove blanks and hyphens, make full-width\n"
                     "digits and letters ASCII (NFKC) and a final x an X; the\n"
                     "normalized number follows the number as read",
                     column);
    return help;
}

// An empty result means either that no age was asked for or that none could be worked out; a
// caller who must tell them apart has to look at options.age.
std::optional<int> HolderAgeOf(const AnswerOptions& options, std::string_view validNumber)
{
    if (!options.age)
        return std::nullopt;
    const auto birth = BirthDateOf(validNumber);
    if (!birth)
        return std::nullopt;
    return AgeOn(*birth, options.on);
}

}  // namespace velmora
