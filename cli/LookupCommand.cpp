// idcard lookup: the place text of region codes.
#include "Commands.h"
#include "Diagnostics.h"
#include "Escape.h"
#include "Help.h"
#include "RegionModes.h"
#include "ResultWriter.h"
#include "velmora/idnumber/Digits.h"

namespace velmora {

namespace {

bool IsRegionCode(const std::string& code)
{
    return (code.size() == 2 || code.size() == 4 || code.size() == 6) && AllDigits(code);
}

// A note (with --history) follows a found place.
void WriteAnswer(std::string& out, const std::string& code, const std::string& place, bool json,
                 const RegionNote* note)
{
    if (json) {
        out.append("{\"code\":\"").append(code);
        if (place.empty()) {
            out.append("\",\"found\":false}\n");
        } else {
            out.append("\",\"place\":\"");
            AppendJsonString(out, place);
            out.push_back('"');
            if (note)
                AppendRegionNoteJson(out, *note);
            out.append("}\n");
        }
        return;
    }
    out.append(code).push_back('\t');
    if (place.empty()) {
        out.append("not found");
    } else {
        AppendTsvField(out, place);
        if (note) {
            out.push_back('\t');
            AppendRegionNoteTsv(out, *note);
        }
    }
    out.push_back('\n');
}

class LookupCommand : public Command {
public:
    const char* Name() const override { return "lookup"; }
    const char* Help() const override { return LookupHelp; }
    std::vector<OptionRule> Options() const override { return {{"json", false}, HistoryOption}; }

    bool Read(const ParsedArguments& arguments, std::string& error) override
    {
        if (arguments.operands.empty()) {
            error = "no region code given";
            return false;
        }
        for (const std::string& code : arguments.operands) {
            if (!IsRegionCode(code)) {
                error = Quoted(code) + " is not a region code (2, 4 or 6 digits)";
                return false;
            }
        }
        m_codes = arguments.operands;
        m_json = arguments.Has("json");
        m_modes.Read(arguments);
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        bool allFound = true;
        std::string place;
        for (const std::string& code : m_codes) {
            // A full county code asks what a number beginning with it gets; shorter ones stop above the county.
            RegionNote note;
            if (code.size() == 6) {
                note.status = m_modes.rules().Place(code, place);
                note.spans = m_modes.rules().FormerSpans(code);
            } else {
                place = region.index.PrefixPlace(code);
            }
            allFound = allFound && !place.empty();
            WriteAnswer(out.buffer(), code, place, m_json, m_modes.widened() ? &note : nullptr);
        }
        return allFound ? ExitOk : ExitNotValid;
    }

private:
    std::vector<std::string> m_codes;
    bool m_json = false;
    RegionModes m_modes;
};

}  // namespace

std::unique_ptr<Command> MakeLookupCommand() { return std::make_unique<LookupCommand>(); }

}  // namespace velmora
