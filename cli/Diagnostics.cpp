/*
 * Formats the program's messages for standard error and writes whole-output texts to standard
 * output. A usage error and a failed write both report through ReportError and yield ExitUsage.
 */
#include "Diagnostics.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Command.h"
#include "Escape.h"
#include "OutputSink.h"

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
    // The space belongs to the command name: "generate" gives 'idcard generate --help', while an
    // empty name gives 'idcard --help' with no double space.
    std::fprintf(stderr, "Try 'idcard %s%s--help'.\n", command.c_str(), command.empty() ? "" : " ");
    return ExitUsage;
}

std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    AppendTsvField(quoted, text);
    quoted.push_back('\'');
    return quoted;
}

void ReportUnreadableRegionFile(const std::string& path, const std::string& reason)
{
    // With an empty command the line reads "idcard: cannot read region file ...", without a
    // command name.
    ReportError("", "cannot read region file " + Quoted(path) + " (" + reason + "); going on without it");
}

int PrintText(const std::string& command, std::string_view text)
{
    OutputSink sink(STDOUT_FILENO);
    sink.Write(text);
    if (sink.Flush())
        return ExitOk;
    ReportError(command, std::string("cannot write standard output: ") + std::strerror(sink.error()));
    return ExitUsage;
}

}  // namespace velmora
