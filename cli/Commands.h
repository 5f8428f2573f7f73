#pragma once
// The three commands of idcard. Each takes the arguments after its name and returns the
// exit status.
#include <string>
#include <vector>

namespace velmora {

enum ExitStatus : int {
    ExitOk = 0,          // everything asked succeeded
    ExitNotValid = 1,    // some number was invalid or some code not found
    ExitUsage = 2,       // a usage or I/O error
};

int RunVerify(const std::vector<std::string>& args);
int RunGenerate(const std::vector<std::string>& args);
int RunLookup(const std::vector<std::string>& args);

}  // namespace velmora
