// idcard verify: the dialog's verdict on each number, with the reason for a failure.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "BulkVerify.h"
#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "LineVerifier.h"
#include "OutputSink.h"
#include "RegionData.h"

namespace velmora {

int RunVerify(const std::vector<std::string>& args)
{
    ParsedArguments arguments;
    std::string error;
    if (!ParseArguments(args, {{"json", false}, {"invalid-only", false}, {"data", true}, {"help", false}},
                        arguments, error))
        return UsageError("verify", error);
    if (arguments.Has("help")) {
        std::fputs(VerifyHelp, stdout);
        return ExitOk;
    }
    RegionIndex index;
    if (!LoadRegionIndex(RegionDirOf(arguments), index, error)) {
        ReportError("verify", error);
        return ExitUsage;
    }

    const BulkOptions options{arguments.Has("json"), arguments.Has("invalid-only")};
    OutputSink sink(STDOUT_FILENO);
    bool inputRead = true;
    bool anyInvalid = false;
    if (arguments.operands.empty()) {
        inputRead = VerifyAllLines(STDIN_FILENO, index, options, sink, anyInvalid);
    } else {
        LineVerifier verifier(index, options.json, options.invalidOnly);
        for (const std::string& number : arguments.operands) {
            verifier.Verify(number);
            sink.Write(verifier.out());
            verifier.out().clear();
        }
        anyInvalid = verifier.anyInvalid();
    }

    if (!sink.Flush()) {
        ReportError("verify", std::string("cannot write standard output: ") + std::strerror(sink.error()));
        return ExitUsage;
    }
    if (!inputRead)
        return ExitUsage;
    return anyInvalid ? ExitNotValid : ExitOk;
}

}  // namespace velmora
