// idcard: bulk validation, generation and lookup of identity numbers on the dialog's core.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "velmora/region/DataEdition.h"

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
        return PrintText("", std::string("idcard " IDCARD_VERSION "\nregion data ") + RegionDataEdition() + " (" +
                                 RegionDataSource() + ")\n");
    if (name == "--help" || name == "-h")
        return PrintText("", MainHelp);
    return UsageError("", "unknown command " + Quoted(name));
}

// A standard stream the caller closed stays unusable: its number is held by /dev/null opened
// the other way round, so that reading standard input (or writing the output) fails with EBADF
// and is reported, and no file the program opens later takes that number.
void HoldClosedStandardStreams()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF)
            continue;
        const int held = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
        if (held > fd) {   // not the lowest free number after all: moved there
            ::dup2(held, fd);
            ::close(held);
        }
    }
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv)
{
    // A closed pipe is a write error like any other: one message and exit status 2.
    ::signal(SIGPIPE, SIG_IGN);
    velmora::HoldClosedStandardStreams();
    try {
        return velmora::Main({argv + 1, argv + argc});
    } catch (const std::bad_alloc&) {
        velmora::ReportError("", "out of memory");
        return velmora::ExitUsage;
    }
}
