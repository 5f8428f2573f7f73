#pragma once
// What --help prints. The lines of the output format flags come from OutputFormats, so that
// every command tells of the same formats.
#include <string>

namespace velmora {

inline constexpr char MainHelp[] =
    "Usage: idcard COMMAND [OPTION...] [ARGUMENT...]\n"
    "Validates, generates and looks up Chinese resident identity numbers, with the\n"
    "answers of the Velmora dialog.\n"
    "\n"
    "Commands:\n"
    "  verify [NUMBER...]   the verdict on each number (standard input when none given)\n"
    "  generate             new numbers for a region, birth date and sex\n"
    "  lookup CODE...       the place of a region code\n"
    "  convert [NUMBER...]  the 18-character form of 15-character numbers and back\n"
    "\n"
    "  --help               this text; 'idcard COMMAND --help' tells about a command\n"
    "  --version            the version, and the edition of the region data\n"
    "\n"
    "The region files are read from 身份证号地区头/ in the working directory, else from\n"
    "the installed data directory (../share/velmora beside the program's directory),\n"
    "or from --data DIR (that data directory or its 身份证号地区头/ folder).\n"
    "Exit status: 0 when everything asked succeeded, 1 when some number was invalid\n"
    "or some code not found, 2 for a usage or I/O error.\n";

// Each of these returns a string that the caller owns.
std::string VerifyHelp();
std::string GenerateHelp();
std::string LookupHelp();
std::string ConvertHelp();

}  // namespace velmora
