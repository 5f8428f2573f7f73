// idcard: bulk validation, generation and lookup of identity numbers on the dialog's core.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "region/ProvinceTable.h"

namespace velmora {
namespace {

struct CommandEntry {
    std::string_view name;
    std::unique_ptr<Command> (*make)();
};

constexpr CommandEntry CommandTable[] = {
    {"verify", MakeVerifyCommand},
    {"generate", MakeGenerateCommand},
    {"lookup", MakeLookupCommand},
    {"convert", MakeConvertCommand},
};

int Main(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fputs(MainHelp, stderr);
        return ExitUsage;
    }
    const std::string& name = args.front();
    for (const CommandEntry& entry : CommandTable)
        if (name == entry.name)
            return RunCommand(*entry.make(), {args.begin() + 1, args.end()});
    if (name == "--version") {
        std::puts("idcard " IDCARD_VERSION);
        return ExitOk;
    }
    if (name == "--help" || name == "-h") {
        std::fputs(MainHelp, stdout);
        return ExitOk;
    }
    return UsageError("", "unknown command '" + name + "'");
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv)
{
    velmora::FillProvinceTable();
    return velmora::Main({argv + 1, argv + argc});
}
