#include "Diagnostics.h"

#include <cstdio>

#include "Command.h"

namespace velmora {

void ReportError(const std::string& command, const std::string& message)
{
    std::string line = "idcard: ";
    if (!command.empty())
        line += command + ": ";
    line += message + "\n";
    std::fputs(line.c_str(), stderr);
}

int UsageError(const std::string& command, const std::string& message)
{
    ReportError(command, message);
    std::fprintf(stderr, "Try 'idcard %s%s--help'.\n", command.c_str(), command.empty() ? "" : " ");
    return ExitUsage;
}

}  // namespace velmora
