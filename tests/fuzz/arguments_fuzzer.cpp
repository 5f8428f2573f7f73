// idcard's command lines: every command's options and operands read from any arguments
// (NUL-separated in the input), never a crash, and every message one line without control
// bytes, whatever the arguments held.
#include <cstdint>
#include <string>
#include <vector>

#include "../../cli/Commands.h"
#include "FuzzSupport.h"
#include "velmora/region/ProvinceTable.h"

using namespace velmora;

namespace {

void CheckMessage(const std::string& message)
{
    for (char c : message)
        if ((c >= 0 && c < 0x20) || c == 0x7f)
            fuzz::Broken("a control byte in the message: " + message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const bool filled = (FillProvinceTable(), true);
    (void)filled;
    if (size == 0)
        return 0;
    // The first byte picks the command, the rest are its arguments.
    std::unique_ptr<Command> (*const makers[])() = {MakeVerifyCommand, MakeGenerateCommand, MakeLookupCommand,
                                                     MakeConvertCommand};
    const std::unique_ptr<Command> command = makers[bytes[0] % 4]();
    std::vector<std::string> args(1);
    for (std::size_t i = 1; i < size; ++i) {
        if (bytes[i] == '\0')
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(bytes[i]));
    }

    std::vector<OptionRule> rules = command->Options();
    rules.push_back({"data", true});
    rules.push_back({"help", false});
    ParsedArguments arguments;
    std::string error;
    if (!ParseArguments(args, rules, arguments, error)) {
        fuzz::Expect(!error.empty(), "a refusal without a message");
        CheckMessage(error);
        return 0;
    }
    if (!command->Read(arguments, error))
        CheckMessage(error);
    return 0;
}
