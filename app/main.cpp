#include <filesystem>
#include <system_error>

#include "velmora/app/IdCardApp.h"
#include "velmora/app/StartOptions.h"
#include "velmora/region/DataDirectory.h"

using namespace velmora;

namespace {

// The data is read relative to the working directory. When that one has none, the
// installed data directory becomes it, so that the program works started from anywhere.
void EnterDataDirectory()
{
    std::error_code error;
    const std::filesystem::path working = std::filesystem::current_path(error);
    const auto found = velmora::FindDataDirectory(working, velmora::RunningExecutable());
    if (found && *found != working)
        std::filesystem::current_path(*found, error);
}

}  // namespace

int main(int argc, char** argv)
{
    if (AnswerStartOption(argc, argv))
        return 0;
    EnterDataDirectory();
    return theApp.Run(argc, argv);
}
