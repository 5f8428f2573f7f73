// idcard lookup: the place text of region codes.
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "Commands.h"
#include "Diagnostics.h"
#include "Escape.h"
#include "Help.h"
#include "OutputSink.h"
#include "RegionData.h"

namespace velmora {

namespace {

bool IsRegionCode(const std::string& code)
{
    if (code.size() != 2 && code.size() != 4 && code.size() != 6)
        return false;
    return code.find_first_not_of("0123456789") == std::string::npos;
}

void WriteAnswer(std::string& out, const std::string& code, const std::string& place, bool json)
{
    if (json) {
        out.append("{\"code\":\"").append(code);
        if (place.empty()) {
            out.append("\",\"found\":false}\n");
        } else {
            out.append("\",\"place\":\"");
            AppendJsonString(out, place);
            out.append("\"}\n");
        }
        return;
    }
    out.append(code).push_back('\t');
    if (place.empty())
        out.append("not found");
    else
        AppendTsvField(out, place);
    out.push_back('\n');
}

}  // namespace

int RunLookup(const std::vector<std::string>& args)
{
    ParsedArguments arguments;
    std::string error;
    if (!ParseArguments(args, {{"json", false}, {"data", true}, {"help", false}}, arguments, error))
        return UsageError("lookup", error);
    if (arguments.Has("help")) {
        std::fputs(LookupHelp, stdout);
        return ExitOk;
    }
    if (arguments.operands.empty())
        return UsageError("lookup", "no region code given");
    for (const std::string& code : arguments.operands)
        if (!IsRegionCode(code))
            return UsageError("lookup", "'" + code + "' is not a region code (2, 4 or 6 digits)");

    RegionIndex index;
    if (!LoadRegionIndex(RegionDirOf(arguments), index, error)) {
        ReportError("lookup", error);
        return ExitUsage;
    }
    OutputSink sink(STDOUT_FILENO);
    bool allFound = true;
    for (const std::string& code : arguments.operands) {
        // A full county code asks what a number beginning with it gets; shorter ones stop above the county.
        const std::string place = code.size() == 6 ? index.Lookup(code) : index.PrefixPlace(code);
        allFound = allFound && !place.empty();
        WriteAnswer(sink.buffer(), code, place, arguments.Has("json"));
    }
    if (!sink.Flush()) {
        ReportError("lookup", std::string("cannot write standard output: ") + std::strerror(sink.error()));
        return ExitUsage;
    }
    return allFound ? ExitOk : ExitNotValid;
}

}  // namespace velmora
