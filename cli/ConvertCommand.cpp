// idcard convert: the other form of valid numbers, 15 <-> 18 characters.
#include <unistd.h>

#include <iostream>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "LineVerifier.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "validate/NumberConversion.h"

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
        for (const std::string& number : m_numbers)
            Convert(number, out);
        if (m_numbers.empty()) {
            std::string line;
            while (std::getline(std::cin, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                Convert(line, out);
            }
            if (std::cin.bad()) {
                ReportError(Name(), "cannot read standard input");
                return ExitUsage;
            }
        }
        return m_anyFailed ? ExitNotValid : ExitOk;
    }

private:
    void Convert(std::string_view typed, OutputSink& out)
    {
        if (typed.size() > LineVerifier::MaxLineBytes) {
            // Not a number of any length: shown by its first bytes, as verify does.
            m_result.verdict.reason = VerifyReason::Length;
            m_result.verdict.message = WrongLengthMessage;
            m_result.verdict.expectedCheck = '\0';
            m_result.outsideCentury = false;
            m_result.converted.clear();
            m_writer->WriteConversion(std::string(TrimWhiteSpace(typed.substr(0, 32))) + "...", m_result);
        } else {
            ConvertNumber(typed, m_lookup, m_result);
            m_writer->WriteConversion(TrimWhiteSpace(typed), m_result);
        }
        m_anyFailed = m_anyFailed || !m_result.ok();
        out.Commit();
    }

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
