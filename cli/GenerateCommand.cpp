#include <cstdio>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"

int RunGenerate(const std::vector<std::string>& args)
{
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(GenerateHelp, stdout);
        return ExitOk;
    }
    return UsageError("generate", "not available yet");
}
