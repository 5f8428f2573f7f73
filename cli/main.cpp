// idcard: bulk validation, generation and lookup of identity numbers on the dialog's core.
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"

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
    if (name == "--version")
        return PrintText("", "idcard " IDCARD_VERSION "\n");
    if (name == "--help" || name == "-h")
        return PrintText("", MainHelp);
    return UsageError("", "unknown command " + Quoted(name));
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv)
{
    // A closed pipe is a write error like any other: one message and exit status 2.
    ::signal(SIGPIPE, SIG_IGN);
    try {
        return velmora::Main({argv + 1, argv + argc});
    } catch (const std::bad_alloc&) {
        velmora::ReportError("", "out of memory");
        return velmora::ExitUsage;
    }
}
