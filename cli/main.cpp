// idcard: bulk validation, generation and lookup of identity numbers on the dialog's core.
#include <cstdio>
#include <string>
#include <vector>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "region/ProvinceTable.h"

int main(int argc, char** argv)
{
    using namespace velmora;
    FillProvinceTable();
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(MainHelp, stderr);
        return ExitUsage;
    }
    const std::string& command = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "verify")
        return RunVerify(rest);
    if (command == "generate")
        return RunGenerate(rest);
    if (command == "lookup")
        return RunLookup(rest);
    if (command == "--version") {
        std::puts("idcard " IDCARD_VERSION);
        return ExitOk;
    }
    if (command == "--help" || command == "-h") {
        std::fputs(MainHelp, stdout);
        return ExitOk;
    }
    return UsageError("", "unknown command '" + command + "'");
}
