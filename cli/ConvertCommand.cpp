// idcard convert: the other form of valid numbers, 15 <-> 18 characters.
#include <unistd.h>

#include <iostream>

#include "Commands.h"
#include "Diagnostics.h"
#include "Escape.h"
#include "Help.h"
#include "LineVerifier.h"
#include "RegionModes.h"
#include "ResultWriter.h"
#include "velmora/validate/NumberConversion.h"

namespace velmora {

namespace {

// A converted number: NUMBER converted OTHER-FORM. An invalid one: the line verify writes.
// A valid one born outside the 1900s: NUMBER refused MESSAGE century (and an empty field).
void WriteConversion(std::string& out, std::string_view shown, const ConversionResult& result, bool json)
{
    if (!result.verdict.valid()) {
        ResultWriter(out, json).Write(shown, result.verdict);
        return;
    }
    const std::string& number = result.verdict.fields.number;
    if (json) {
        out.append("{\"number\":\"").append(number);
        if (result.ok())
            out.append("\",\"verdict\":\"converted\",\"converted\":\"").append(result.converted).append("\"}\n");
        else
            out.append("\",\"verdict\":\"refused\",\"message\":\"").append(OutsideCenturyMessage)
                .append("\",\"reason\":\"").append(OutsideCenturyReason).append("\"}\n");
        return;
    }
    if (result.ok())
        out.append(number).append("\tconverted\t").append(result.converted).append("\n");
    else
        out.append(number).append("\trefused\t").append(OutsideCenturyMessage).append("\t")
            .append(OutsideCenturyReason).append("\t\n");
}

class ConvertCommand : public Command {
public:
    const char* Name() const override { return "convert"; }
    const char* Help() const override { return ConvertHelp; }
    std::vector<OptionRule> Options() const override { return {{"json", false}, HistoryOption}; }

    bool Read(const ParsedArguments& arguments, std::string&) override
    {
        m_json = arguments.Has("json");
        m_modes.Read(arguments);
        m_numbers = arguments.operands;
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        m_lookup = m_modes.rules().Lookup();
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
            WriteConversion(out.buffer(), std::string(TrimWhiteSpace(typed.substr(0, 32))) + "...", m_result,
                            m_json);
        } else {
            ConvertNumber(typed, m_lookup, m_result);
            WriteConversion(out.buffer(), TrimWhiteSpace(typed), m_result, m_json);
        }
        m_anyFailed = m_anyFailed || !m_result.ok();
        out.Commit();
    }

    bool m_json = false;
    RegionModes m_modes;
    std::vector<std::string> m_numbers;
    PlaceLookup m_lookup;
    ConversionResult m_result;
    bool m_anyFailed = false;
};

}  // namespace

std::unique_ptr<Command> MakeConvertCommand() { return std::make_unique<ConvertCommand>(); }

}  // namespace velmora
