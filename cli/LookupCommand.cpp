// idcard lookup: the place text of region codes.
#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "velmora/idnumber/Digits.h"

namespace velmora {

namespace {

bool IsRegionCode(const std::string& code)
{
    return (code.size() == 2 || code.size() == 4 || code.size() == 6) && AllDigits(code);
}

class LookupCommand : public Command {
public:
    const char* Name() const override { return "lookup"; }
    std::string Help() const override { return LookupHelp(); }
    std::vector<OptionRule> Options() const override { return WithFormatOptions({HistoryOption}); }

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
        m_format = &ChosenFormat(arguments);
        m_modes.Read(arguments);
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        const std::unique_ptr<LineWriter> writer = m_format->Writer(out.buffer());
        writer->Begin(LineKind::Lookup);
        bool allFound = true;
        std::string place;
        for (const std::string& code : m_codes) {
            // A full county code asks what a number beginning with it gets; shorter ones stop above the county.
            RegionNote note;
            if (code.size() == 6) {
                note = NoteOf(m_modes.rules(), code, m_modes.rules().Place(code, place));
            } else {
                place = region.index.PrefixPlace(code);
            }
            allFound = allFound && !place.empty();
            if (place.empty())
                writer->NotFound(code);
            else
                writer->Found(code, place, m_modes.widened() ? &note : nullptr);
        }
        return allFound ? ExitOk : ExitNotValid;
    }

private:
    std::vector<std::string> m_codes;
    const OutputFormat* m_format = nullptr;
    RegionModes m_modes;
};

}  // namespace

std::unique_ptr<Command> MakeLookupCommand() { return std::make_unique<LookupCommand>(); }

}  // namespace velmora
