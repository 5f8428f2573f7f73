#pragma once
// The skeleton every command of idcard runs on: RunCommand reads the command line, answers
// --help, loads the region data, buffers the output and turns the outcome into the exit
// status, alike for all commands. A command brings only its name, help, options and work.
#include <string>
#include <vector>

#include "Arguments.h"
#include "OutputSink.h"
#include "velmora/region/RegionIndex.h"

namespace velmora {

enum ExitStatus : int {
    ExitOk = 0,          // everything asked succeeded
    ExitNotValid = 1,    // some number was invalid or some code not found
    ExitUsage = 2,       // a usage or I/O error
};

// The region data of a run: where it was read from and its index.
struct RegionData {
    std::string dir;   // ending in '/'
    RegionIndex index;
};

class Command {
public:
    virtual ~Command() = default;

    virtual const char* Name() const = 0;
    // What --help prints.
    virtual const char* Help() const = 0;
    // The command's own options; --data and --help are every command's.
    virtual std::vector<OptionRule> Options() const = 0;
    // Takes the options and operands before any data is read; false with a usage message.
    virtual bool Read(const ParsedArguments& arguments, std::string& error) = 0;
    // The work, writing its answers to out: ExitOk, ExitNotValid, or ExitUsage once the
    // error has been reported.
    virtual ExitStatus Run(const RegionData& region, OutputSink& out) = 0;
};

// Runs a command on the arguments after its name; returns the exit status.
int RunCommand(Command& command, const std::vector<std::string>& args);

}  // namespace velmora
