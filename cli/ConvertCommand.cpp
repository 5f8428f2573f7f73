// idcard convert: the other form of valid numbers, 15 <-> 18 characters.
#include <unistd.h>

#include <cstring>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "InputLines.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "velmora/region/BlockReader.h"
#include "velmora/validate/NumberConversion.h"

namespace velmora {

namespace {

class ConvertCommand : public Command {
public:
    const char* Name() const override { return "convert"; }
    std::string Help() const override { return ConvertHelp(); }
    std::vector<OptionRule> Options() const override { return WithFormatOptions({HistoryOption}); }

    bool Read(const ParsedArguments& arguments, std::string&) override
    {
        m_format = &ChosenFormat(arguments);
        m_modes.Read(arguments);
        m_numbers = arguments.operands;
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        m_lookup = m_modes.rules().Lookup();
        m_writer = m_format->Writer(out.buffer());
        if (m_numbers.empty())
            return ConvertInput(out);
        for (const std::string& number : m_numbers)
            ConvertLine(number, out);
        return m_anyFailed ? ExitNotValid : ExitOk;
    }

private:
    // Standard input, read as verify reads it, a block of whole lines at a time; an overlong
    // line is noted on standard error by its number, as verify notes it.
    ExitStatus ConvertInput(OutputSink& out)
    {
        BlockReader reader(STDIN_FILENO, InputBlockSize, OverlongShownBytes);
        std::string_view text;
        std::size_t lines = 0;
        while (!out.failed()) {
            switch (reader.Next(text)) {
            case BlockReader::Status::Lines:
                ForEachInputLine(
                    text,
                    [&](std::string_view line) {
                        ++lines;
                        Convert(line, out);
                    },
                    [&](std::string_view line) {
                        ReportOverlongLine(Name(), ++lines, line.size());
                        RejectOverlong(line, out);
                    });
                if (reader.streaming())
                    out.Flush();
                break;
            case BlockReader::Status::Overlong:
                ReportOverlongLine(Name(), ++lines, reader.overlongSize());
                RejectOverlong(text, out);
                break;
            case BlockReader::Status::End:
                return m_anyFailed ? ExitNotValid : ExitOk;
            case BlockReader::Status::Error:
                ReportError(Name(), std::string("cannot read standard input: ") + std::strerror(reader.error()));
                return ExitUsage;
            }
        }
        return ExitOk;   // output failed: RunCommand reports it
    }

    void ConvertLine(std::string_view typed, OutputSink& out)
    {
        if (typed.size() > MaxLineBytes)
            RejectOverlong(typed, out);
        else
            Convert(typed, out);
    }

    void Convert(std::string_view typed, OutputSink& out)
    {
        ConvertNumber(typed, m_lookup, m_result);
        m_writer->WriteConversion(TrimWhiteSpace(typed), m_result);
        Written(out);
    }

    // Not a number of any length: shown by its first bytes, as verify does.
    void RejectOverlong(std::string_view firstBytes, OutputSink& out)
    {
        m_result = {};
        m_result.verdict.reason = VerifyReason::Length;
        m_result.verdict.message = WrongLengthMessage;
        m_writer->WriteConversion(OverlongShown(firstBytes), m_result);
        Written(out);
    }

    void Written(OutputSink& out)
    {
        m_anyFailed = m_anyFailed || !m_result.ok();
        out.Commit();
    }

    // As large as a block of the bulk verify: lines of up to MaxLineBytes fit many times.
    static constexpr std::size_t InputBlockSize = 256 * 1024;

    const OutputFormat* m_format = nullptr;
    std::unique_ptr<LineWriter> m_writer;
    RegionModes m_modes;
    std::vector<std::string> m_numbers;
    PlaceLookup m_lookup;
    ConversionResult m_result;
    bool m_anyFailed = false;
};

}  // namespace

std::unique_ptr<Command> MakeConvertCommand() { return std::make_unique<ConvertCommand>(); }

}  // namespace velmora
