#include "Help.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "AnswerColumns.h"
#include "AnswerOptions.h"
#include "ColumnMode.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "WorkbookOutput.h"

namespace velmora {

namespace {

// Each command's text around the lines of the format flags (and for verify of the document
// kinds' options), which come from their tables; their words start at the column of the
// command's other options.

constexpr char VerifyBefore[] =
    "Usage: idcard verify [OPTION...] [NUMBER...]\n"
    "Gives the dialog's verdict on each NUMBER, or on each line of standard input\n"
    "(LF or CR LF) when no NUMBER is given. Blanks around a number are ignored.\n"
    "\n"
    "Output, one tab-separated line per number:\n"
    "@lines@"
    "REASON is one of: length, digits, date, check character, region, and for the\n"
    "document kinds below form and nationality. The last field is empty unless REASON\n"
    "is \"check character\" of a rule that has one. Backslash, tab, CR, LF, other control\n"
    "bytes and bytes that are not UTF-8 are written as \\\\ \\t \\r \\n \\xHH.\n"
    "A line longer than 65536 bytes is reported as of the wrong length.\n"
    "With --normalize the normalized number follows NUMBER; with --age the age\n"
    "follows the fixed fields of either kind of line (empty for an invalid number).\n"
    "\n"
    "With --column the output is the table read, every row unchanged (with --mask its\n"
    "number field masked), with these columns appended in the table's dialect and\n"
    "encoding (--csv writes them after the number, the region always):\n"
    "  @columns@\n"
    "A row without the column is written with empty answer columns and named on\n"
    "standard error (exit status 1); a quote not closed at the end stops the\n"
    "reading: the rest is written unchanged and the exit status is 2.\n"
    "\n"
    "Options:\n";

// Stops in the middle of the option list, because the lines from the option tables follow it and
// VerifyEnd finishes the list. The account of --history here is the full one: the lookup and
// convert texts only refer to it, so a change of its meaning has to be made here and still hold
// for them.
constexpr char VerifyAfter[] =
    "  --invalid-only     print only the numbers (rows) that fail\n"
    "  --history          judge the region against every edition of the code list\n"
    "                     since 1980 as well: a code that is no longer in force is\n"
    "                     valid and placed as its last edition named it; a code that\n"
    "                     no edition listed is invalid (region), with no fallback to\n"
    "                     the city or the province. Read from\n"
    "                     region-history/counties.tsv beside the region folder.\n"
;

constexpr char VerifyEnd[] =
    "  --threads N        judge the lines (rows) of standard input on N threads\n"
    "                     (default: one per core the process may run on); the\n"
    "                     output is the same for every N\n"
    "  --data DIR         the data directory, or its region folder 身份证号地区头/\n"
    "  --help             this text\n"
    "\n"
    "With --history or a document kind a valid line has a sixth field: empty for a\n"
    "code in force, \"former 1980–2009\" (years of the first and last edition listing\n"
    "it) for a former code, the document's name for another document, followed by\n"
    "what it tells beyond the fields: 港澳台居民居住证, 外国人永久居留身份证 美国 (the\n"
    "nationality), 台湾身份号码 国民身分证 (the kind of number), 澳门居民身份证 format\n"
    "only; and a seventh: the codes a former code's area went to, each with its place\n"
    "today, separated by \"; \". A document's fields that its number does not encode\n"
    "are empty: a Hong Kong or Macao card has no place, sex or birthday, a Taiwan\n"
    "number only a sex, and none of them an age. A text that no accepted kind takes is\n"
    "judged as without them. In JSON: \"region\" (current, former, permit, foreign, hk,\n"
    "mo or tw); \"first\" and \"last\" (YYYY-MM) of a former code, \"successors\":\n"
    "[{\"code\",\"place\"}...] and, when it had several names or spans, \"names\":\n"
    "[{\"name\",\"place\",\"first\",\"last\"}...]; \"document\" of another document,\n"
    "with \"nationality\", \"form\" or \"check\"; fields a number lacks are left out.\n"
    "\n"
    "Exit status: 0 when all numbers are valid, 1 when some is not, 2 for a usage or\n"
    "I/O error.\n";

constexpr char GenerateBefore[] =
    "Usage: idcard generate [OPTION...]\n"
    "Generates numbers as the dialog's Generate does. What is not given is drawn\n"
    "uniformly: the county from the region data, the birth date from the calendar\n"
    "(1950-2049, or 1950-1999 for 15 digits), the sequence from 100-999 (odd for a\n"
    "man, even for a woman). Each number is drawn on its own, so a run can repeat one;\n"
    "--unique and --all give distinct numbers.\n"
    "\n"
    "Options:\n"
    "  --region CODE      the six-digit code of a county of the region data\n"
    "  --province NAME    a province (北京, 河北, ...), with optionally\n"
    "    --city NAME      a city of it, and\n"
    "    --county NAME    a county (of the city, when given)\n"
    "  --birth DATE       YYYY, YYYY-MM or YYYY-MM-DD, a year from 1800 to 100 years\n"
    "                     after the current one (the 1900s for 15 digits)\n"
    "  --age MIN-MAX      births whose holder is MIN to MAX years old (or N: exactly N)\n"
    "                     on the day of --on; a birthday not yet reached does not\n"
    "                     count, and one born on 29 February reaches the year on\n"
    "                     1 March in a common year. With --birth, the dates of both;\n"
    "                     without, any year --birth accepts. MAX is at most 200.\n"
    "    --on DATE        that day, YYYY-MM-DD (default today)\n"
    "  --sex 男|女        also M or F\n"
    "  --length 15|18     digits of the number (default 18)\n"
    "  --count N          how many numbers (default 1; with --all, all of them)\n"
    "  --unique           no number twice; refused when --count asks for more than exist\n"
    "                     (counties × birth dates × sequences: 900, or 450 for one sex)\n"
    "  --all              every number there is, ordered by county code, birth date and\n"
    "                     sequence; refused above 10000000 unless --count limits it\n"
    "  --seed S           a number from 0 to 2^64-1: the same seed repeats the same run\n"
    "  --permits          residence permits of Hong Kong, Macao and Taiwan residents,\n"
    "                     of --region 810000, 820000 or 830000 (default any)\n"
    "  --foreign          foreigners' permanent residence cards, accepted in\n"
    "                     --province NAME (default any) for\n"
    "    --nationality N  the ISO 3166-1 numeric code N (840, 392, ...; default any)\n"
    "  --cards hk|tw      Hong Kong identity cards of one letter, or Taiwan national\n"
    "                     identity numbers (--sex applies); no birth date or place\n"
    "                     to choose. Macao numbers have no check rule to make them by.\n"
    "                     The numbers of a document are written as verify --permits,\n"
    "                     --foreign or --cards writes them, with the sixth field.\n";

// Status 1 does not mean that the run stopped early: a number that fails verification is reported,
// written with its verdict, and the run goes on. The promise that nothing is written holds because
// the generate command checks its counts before it begins the output.
constexpr char GenerateAfter[] =
    "  --data DIR         the data directory, or its region folder 身份证号地区头/\n"
    "  --help             this text\n"
    "\n"
    "Output: as verify prints a valid number.\n"
    "\n"
    "Exit status: 0 when every number was written, 1 when the region data gave one\n"
    "that does not verify, 2 for a usage or I/O error (nothing is written when the\n"
    "options ask for what cannot be made).\n";

constexpr char LookupBefore[] =
    "Usage: idcard lookup [OPTION...] CODE...\n"
    "       idcard lookup [OPTION...] --column N|NAME < TABLE\n"
    "Prints the place that the dialog shows for a number beginning with each CODE: a\n"
    "six-digit county code, or a four-digit city or two-digit province code (the place\n"
    "of a number of that city or province whose county is not in the region data).\n"
    "\n"
    "Output, one tab-separated line per code: CODE  PLACE, or CODE  not found.\n"
    "With --permits or --foreign a six-digit code that begins such a document's numbers\n"
    "(810000, 911840) is found as verify places them, with verify's sixth field; the\n"
    "cards of --cards have no codes, and are accepted for the same options as verify.\n"
    "\n"
    "Options:\n";

constexpr char LookupAfter[] =
    "  --history          six-digit codes as verify --history judges them: a former\n"
    "                     code is found with the extra field of verify --history; a\n"
    "                     code that no edition listed is not found\n";

constexpr char LookupEnd[] =
    "  --data DIR         the data directory, or its region folder 身份证号地区头/\n"
    "  --help             this text\n"
    "\n"
    "With --column the codes are a column of a table read from standard input, and\n"
    "each row is written as verify --column writes it, with the column place (empty\n"
    "when not found) and, with --history or a document option, region appended.\n"
    "\n"
    "Exit status: 0 when every code was found, 1 when some was not, 2 for a usage or\n"
    "I/O error.\n";

constexpr char ConvertBefore[] =
    "Usage: idcard convert [OPTION...] [NUMBER...]\n"
    "Gives the other form of each valid NUMBER, or of each line of standard input when\n"
    "no NUMBER is given: a 15-character number becomes 18 characters (19 inserted\n"
    "before the year, the check character computed); an 18-character number of\n"
    "someone born in the 1900s becomes 15 characters. Numbers are judged as verify\n"
    "judges them.\n"
    "\n"
    "Output, one tab-separated line per number:\n"
    "  NUMBER  converted  OTHER-FORM\n"
    "  NUMBER  invalid    MESSAGE  REASON   RIGHT-CHECK-CHARACTER   (as verify)\n"
    "  NUMBER  refused    MESSAGE  century                         (born outside the 1900s)\n"
    "  NUMBER  refused    MESSAGE  document     (a document kind's number: one form only)\n"
    "With --column the table's rows are written as verify --column writes them, with\n"
    "the columns @columns@.\n"
    "\n"
    "Options:\n";

constexpr char ConvertAfter[] =
    "  --history          judge the region as verify --history does\n";

constexpr char ConvertEnd[] =
    "  --data DIR         the data directory, or its region folder 身份证号地区头/\n"
    "  --help             this text\n"
    "\n"
    "Exit status: 0 when every number was converted, 1 when some was not, 2 for a\n"
    "usage or I/O error.\n";

// A field of the picture of a line: the verdict's word, what the check character is, or the
// column's name in capitals.
std::string PictureWord(const AnswerColumnEntry& entry, LineKind kind, Carrier carrier)
{
    if (entry.column == AnswerColumn::Verdict)
        return std::string(VerdictWord(kind, carrier));
    if (entry.column == AnswerColumn::Expected)
        return "RIGHT-CHECK-CHARACTER";
    std::string word = entry.name;
    for (char& c : word)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return word;
}

// The fixed fields of a valid and of an invalid line (AnswerColumns.h), each line indented and
// its fields in columns two blanks apart.
std::string TsvLinesPicture(LineKind kind)
{
    std::vector<std::string> lines[2];
    const Carrier carriers[] = {Carrier::Passed, Carrier::Failed};
    for (int i = 0; i < 2; ++i) {
        lines[i].push_back("NUMBER");
        for (const AnswerColumnEntry& entry : FixedColumnsOf(kind, carriers[i]))
            lines[i].push_back(PictureWord(entry, kind, carriers[i]));
    }
    std::string picture;
    for (const std::vector<std::string>& line : lines) {
        picture.append("  ");
        for (std::size_t i = 0; i < line.size(); ++i) {
            picture.append(line[i]);
            const std::vector<std::string>& other = &line == &lines[0] ? lines[1] : lines[0];
            if (i + 1 < line.size())
                picture.append(std::max(line[i].size(), i < other.size() ? other[i].size() : 0) - line[i].size() + 2, ' ');
        }
        picture.push_back('\n');
    }
    return picture;
}

// The text with the list of the answer columns of kind (AnswerColumns.h) in place of @columns@,
// and the picture of its lines in place of @lines@.
std::string WithColumns(std::string text, LineKind kind)
{
    constexpr std::string_view Mark = "@columns@";
    text.replace(text.find(Mark), Mark.size(), AnswerColumnsHelp(kind));
    constexpr std::string_view Lines = "@lines@";
    if (const std::size_t at = text.find(Lines); at != std::string::npos)
        text.replace(at, Lines.size(), TsvLinesPicture(kind));
    return text;
}

}  // namespace

std::string VerifyHelp()
{
    return WithColumns(VerifyBefore, LineKind::Verdict) + FormatOptionsHelp(LineKind::Verdict, 21) + VerifyAfter +
           DocumentOptionsHelp(21) + AnswerOptionsHelp(AnswerOptionSet::All, 21) + ColumnOptionsHelp(21) +
           WorkbookOptionsHelp(21) + VerifyEnd;
}

std::string GenerateHelp()
{
    return GenerateBefore + FormatOptionsHelp(LineKind::Generation, 21) + WorkbookOptionsHelp(21) + GenerateAfter;
}

std::string LookupHelp()
{
    return LookupBefore + FormatOptionsHelp(LineKind::Lookup, 21) + ColumnOptionsHelp(21) + LookupAfter +
           DocumentOptionsHelp(21) + LookupEnd;
}

std::string ConvertHelp()
{
    return WithColumns(ConvertBefore, LineKind::Conversion) + FormatOptionsHelp(LineKind::Conversion, 21) +
           AnswerOptionsHelp(AnswerOptionSet::MaskAndNormalize, 21) + ColumnOptionsHelp(21) + ConvertAfter +
           DocumentOptionsHelp(21) + ConvertEnd;
}

}  // namespace velmora
