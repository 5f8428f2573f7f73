#pragma once
// Runs the idcard executable as a user would, and collects what it says.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TextLines.h"

struct IdcardRun {
    std::vector<std::string> args;
    std::string input;                  // standard input, unless inputPath is given
    std::filesystem::path inputPath;    // a file (or directory) to read standard input from
    bool inputThroughPipe = false;      // input comes through a pipe, as from another program
    bool inputClosed = false;           // no standard input at all: descriptor 0 closed
    std::filesystem::path outputPath;   // where standard output goes instead of being collected
    bool outputToClosedPipe = false;    // standard output is a pipe that nobody reads
    std::filesystem::path workingDir = VELMORA_SOURCE_DIR;
    std::filesystem::path program = IDCARD_EXECUTABLE;   // another copy of idcard, e.g. an installed one
};

struct IdcardResult {
    int status = -1;   // the exit status, or 128 + signal when killed by one
    std::string out;
    std::string err;
};

IdcardResult RunIdcard(const IdcardRun& run);
// The common case: arguments and standard input, in the source tree (real region data).
IdcardResult RunIdcard(const std::vector<std::string>& args, const std::string& input = {});

