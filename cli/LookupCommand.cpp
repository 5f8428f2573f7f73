// idcard lookup: the place text of region codes.
#include <unistd.h>

#include <optional>

#include "ColumnMode.h"
#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "TableColumnWriter.h"
#include "velmora/idnumber/Digits.h"
#include "velmora/idnumber/IdNumber.h"

namespace velmora {

namespace {

bool IsRegionCode(std::string_view code)
{
    // An odd length such as 5 is refused even when all characters are digits.
    return (code.size() == 2 || code.size() == 4 || code.size() == 6) && AllDigits(code);
}

class LookupCommand : public Command {
public:
    const char* Name() const override { return "lookup"; }
    std::string Help() const override { return LookupHelp(); }
    std::vector<OptionRule> Options() const override
    {
        return WithColumnOptions(WithFormatOptions(WithDocumentOptions({HistoryOption})));
    }

    bool Read(const ParsedArguments& arguments, std::string& error) override
    {
        m_format = &ChosenFormat(arguments);
        if (!m_modes.Read(arguments, error))
            return false;
        if (!ReadColumnOptions(arguments, m_table, error))
            return false;
        if (m_table && m_format->option) {
            error = "--" + std::string(m_format->option) + " does not go with --column, which writes the table";
            return false;
        }
        if (m_table)
            return true;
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
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        if (m_table)
            return LookupTable(region, out);
        const std::unique_ptr<LineWriter> writer = m_format->Writer(out.buffer(), LineKind::Lookup);
        writer->Begin();
        for (const std::string& code : m_codes)
            Lookup(region, code, *writer);
        return m_allFound ? ExitOk : ExitNotValid;
    }

private:
    void Lookup(const RegionData& region, std::string_view code, LineWriter& writer)
    {
        // A full county code asks what a number beginning with it gets; shorter ones stop above the county.
        RegionNote note;
        if (!IsRegionCode(code)) {
            m_place.clear();
        } else if (code.size() == 6 && LookupOfKind(code, note)) {
            // The code of an accepted document kind, placed as verify places its numbers.
        } else if (code.size() == 6) {
            note = NoteOf(m_modes.rules(), code, m_modes.rules().Place(code, m_place));
        } else {
            m_place = region.index.PrefixPlace(code);
        }
        m_allFound = m_allFound && !m_place.empty();
        if (m_place.empty())
            writer.NotFound(code);
        else
            writer.Found(code, m_place, m_modes.widened() ? &note : nullptr);
    }

    // The place of a code that begins the numbers of an accepted resident-form kind, which is
    // what a number beginning with it gets: one is made and verified. False for another code.
    bool LookupOfKind(std::string_view code, RegionNote& note)
    {
        if (m_modes.options().documents.none())
            return false;
        std::string probe = std::string(code) + "19900101123";
        probe.push_back(CheckCharOf(probe));
        VerifyNumber(probe, m_modes.rules(), m_probe);
        if (!m_probe.kind)
            return false;
        m_place = m_probe.valid() ? m_probe.fields.place : std::string();
        note = NoteOf(m_modes.rules(), m_probe);
        return true;
    }

    // The rows of a table on standard input, with the place of each row's code appended.
    ExitStatus LookupTable(const RegionData& region, OutputSink& out)
    {
        TableLayout layout;
        layout.delimiter = m_table->delimiter;
        layout.kind = LineKind::Lookup;
        layout.note = m_modes.widened();
        std::string answers;
        const std::unique_ptr<LineWriter> writer = MakeTableColumnWriter(answers, layout);
        const TableRun run{*m_table, AnswerColumnNames(layout), std::nullopt,
                           {[&](std::string_view value, std::string& answer) {
                                // The writer appends to answer's text, lent to it.
                                answers.swap(answer);
                                Lookup(region, TrimWhiteSpace(value), *writer);
                                answers.swap(answer);
                                return true;
                            }},
                           nullptr, {}};
        const ExitStatus status = RunTable(STDIN_FILENO, Name(), run, out);
        if (status == ExitUsage)
            return status;
        return m_allFound && status == ExitOk ? ExitOk : ExitNotValid;
    }

    std::vector<std::string> m_codes;
    const OutputFormat* m_format = nullptr;
    RegionModes m_modes;
    std::optional<ColumnOptions> m_table;
    std::string m_place;
    RulesResult m_probe;
    bool m_allFound = true;
};

}  // namespace

std::unique_ptr<Command> MakeLookupCommand() { return std::make_unique<LookupCommand>(); }

}  // namespace velmora
