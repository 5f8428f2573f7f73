#pragma once
// What --help prints.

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
    "\n"
    "  --help               this text; 'idcard COMMAND --help' tells about a command\n"
    "  --version            the version\n"
    "\n"
    "The region files are read from 身份证号地区头/ in the working directory, else from\n"
    "the installed data directory (../share/velmora beside the program's directory),\n"
    "or from --data DIR (that data directory or its 身份证号地区头/ folder).\n"
    "Exit status: 0 when everything asked succeeded, 1 when some number was invalid\n"
    "or some code not found, 2 for a usage or I/O error.\n";

inline constexpr char VerifyHelp[] =
    "Usage: idcard verify [OPTION...] [NUMBER...]\n"
    "Gives the dialog's verdict on each NUMBER, or on each line of standard input\n"
    "(LF or CR LF) when no NUMBER is given. Blanks around a number are ignored.\n"
    "\n"
    "Output, one tab-separated line per number:\n"
    "  NUMBER  valid    PLACE    SEX     BIRTHDAY\n"
    "  NUMBER  invalid  MESSAGE  REASON  RIGHT-CHECK-CHARACTER\n"
    "REASON is one of: length, digits, date, check character, region. The last field\n"
    "is empty unless REASON is \"check character\". Backslash, tab, CR, LF, other control\n"
    "bytes and bytes that are not UTF-8 are written as \\\\ \\t \\r \\n \\xHH.\n"
    "A line longer than 65536 bytes is reported as of the wrong length.\n"
    "\n"
    "Options:\n"
    "  --json           JSON Lines instead: {\"number\",\"verdict\",\"place\",\"sex\",\"birthday\"}\n"
    "                   or {\"number\",\"verdict\",\"message\",\"reason\",\"expected\"}\n"
    "  --invalid-only   print only the numbers that fail\n"
    "  --data DIR       the data directory, or its region folder 身份证号地区头/\n"
    "  --help           this text\n"
    "\n"
    "Exit status: 0 when all numbers are valid, 1 when some is not, 2 for a usage or\n"
    "I/O error.\n";

inline constexpr char GenerateHelp[] =
    "Usage: idcard generate [OPTION...]\n"
    "Generates numbers as the dialog's Generate does. What is not given is drawn\n"
    "uniformly: the county from the region data, the birth date from the calendar\n"
    "(1950-2049, or 1950-1999 for 15 digits), the sequence from 100-999.\n"
    "\n"
    "Options:\n"
    "  --region CODE      the six-digit code of a county of the region data\n"
    "  --province NAME    a province (北京, 河北, ...), with optionally\n"
    "    --city NAME      a city of it, and\n"
    "    --county NAME    a county (of the city, when given)\n"
    "  --birth DATE       YYYY, YYYY-MM or YYYY-MM-DD (the 1900s for 15 digits)\n"
    "  --sex 男|女        also M or F\n"
    "  --length 15|18     digits of the number (default 18)\n"
    "  --count N          how many numbers (default 1)\n"
    "  --seed S           a number from 0 to 2^64-1: the same seed repeats the same run\n"
    "  --json             JSON Lines, as verify --json\n"
    "  --data DIR         the data directory, or its region folder 身份证号地区头/\n"
    "  --help             this text\n"
    "\n"
    "Output: as verify prints a valid number.\n";

inline constexpr char LookupHelp[] =
    "Usage: idcard lookup [OPTION...] CODE...\n"
    "Prints the place that the dialog shows for a number beginning with each CODE: a\n"
    "six-digit county code, or a four-digit city or two-digit province code (the place\n"
    "of a number of that city or province whose county is not in the region data).\n"
    "\n"
    "Output, one tab-separated line per code: CODE  PLACE, or CODE  not found.\n"
    "\n"
    "Options:\n"
    "  --json       JSON Lines instead: {\"code\",\"place\"} or {\"code\",\"found\":false}\n"
    "  --data DIR   the data directory, or its region folder 身份证号地区头/\n"
    "  --help       this text\n"
    "\n"
    "Exit status: 0 when every code was found, 1 when some was not, 2 for a usage or\n"
    "I/O error.\n";

}  // namespace velmora
