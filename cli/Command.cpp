/*
 * Runs one command from its arguments to the exit status: parse, let the command read its options,
 * load the region index, run, flush. Each step needs the one before it, and a failure ends the run
 * with a message under the command's name.
 */
#include "Command.h"

#include <unistd.h>

#include <cstring>

#include "Diagnostics.h"
#include "RegionData.h"
#include "velmora/region/GbkCodec.h"

namespace velmora {

int RunCommand(Command& command, const std::vector<std::string>& args)
{
    std::vector<OptionRule> rules = command.Options();
    rules.push_back({"data", true});
    rules.push_back({"help", false});
    ParsedArguments arguments;
    std::string error;
    if (!ParseArguments(args, rules, arguments, error))
        return UsageError(command.Name(), error);

    OutputSink out(STDOUT_FILENO);
    ExitStatus status = ExitOk;
    if (arguments.Has("help")) {
        out.Write(command.Help());
    } else {
        // Options are read before any region data is loaded, so a usage mistake is reported
        // without needing the data; --help needs neither step.
        if (!command.Read(arguments, error))
            return UsageError(command.Name(), error);
        RegionData region;
        region.dir = RegionDirOf(arguments);
        error = GbkConverterProblem();
        if (!error.empty() || !LoadRegionIndex(region.dir, region.index, error)) {
            ReportError(command.Name(), error);
            return ExitUsage;
        }
        status = command.Run(region, out);
    }
    // Output may still be buffered here, so a write error can surface this late; it then replaces
    // the command's own status.
    if (!out.Flush()) {
        ReportError(command.Name(), std::string("cannot write standard output: ") + std::strerror(out.error()));
        return ExitUsage;
    }
    return status;
}

}  // namespace velmora
