// idcard verify: the dialog's verdict on each number, with the reason for a failure.
#include <unistd.h>

#include "BulkVerify.h"
#include "Commands.h"
#include "Help.h"
#include "LineVerifier.h"
#include "OutputFormat.h"
#include "RegionModes.h"

namespace velmora {

namespace {

class VerifyCommand : public Command {
public:
    const char* Name() const override { return "verify"; }
    std::string Help() const override { return VerifyHelp(); }
    std::vector<OptionRule> Options() const override
    {
        return WithFormatOptions(WithDocumentOptions({{"invalid-only", false}, HistoryOption}));
    }

    bool Read(const ParsedArguments& arguments, std::string&) override
    {
        m_modes.Read(arguments);
        m_options = {&ChosenFormat(arguments), arguments.Has("invalid-only"), m_modes.widened()};
        m_numbers = arguments.operands;
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        bool anyInvalid = false;
        if (m_numbers.empty()) {
            if (!VerifyAllLines(STDIN_FILENO, m_modes.rules(), m_options, out, anyInvalid))
                return ExitUsage;
        } else {
            LineVerifier verifier(m_modes.rules(), m_options);
            for (const std::string& number : m_numbers) {
                verifier.Verify(number);
                out.Write(verifier.out());
                verifier.out().clear();
            }
            anyInvalid = verifier.anyInvalid();
        }
        return anyInvalid ? ExitNotValid : ExitOk;
    }

private:
    RegionModes m_modes;
    VerifyOptions m_options;
    std::vector<std::string> m_numbers;
};

}  // namespace

std::unique_ptr<Command> MakeVerifyCommand() { return std::make_unique<VerifyCommand>(); }

}  // namespace velmora
