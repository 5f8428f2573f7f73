#include "velmora/app/StartOptions.h"

#include <cstdio>
#include <cstring>

namespace velmora {

namespace {

constexpr const char* HelpText =
    "Usage: Velmora [QT-OPTION...]\n"
    "The dialog that generates and validates Chinese resident identity numbers.\n"
    "\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Other arguments are Qt's, such as -platform offscreen. The command line\n"
    "companion is idcard; see Velmora(1) and idcard(1).\n";

}  // namespace

bool AnswerStartOption(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(HelpText, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("Velmora " VELMORA_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}

}  // namespace velmora
