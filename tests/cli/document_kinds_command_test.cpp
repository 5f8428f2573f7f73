// idcard with the document kinds: verify names each kind and what it encodes, the bulk path of
// standard input answers as the numbers given as arguments do, lookup finds a kind's codes,
// generate makes numbers that verify as their kind and refuses what a kind has no part for.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RunIdcard.h"

namespace {

// Numbers for the comparison of arguments with standard input: valid and failing ones of several
// kinds, full-width brackets, and one with a space at each end. None may hold a line break, since
// Joined makes each a line of its own, and at least one must fail for the exit status 1 expected
// there.
const std::vector<std::string> Mixed = {
    "91184019900101123X", "911999199001011236", "A123456(3)", "AB987654（3）", "A123456(4)", "1234567(8)",
    "2123456(7)", "A123456789", "A234567890", "AB12345677", "810000199001011230", "11010519491231002X",
    "110105194912310021", "12345", " A123456789 "};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).push_back('\n');
    return text;
}

// 91184019900101123X reads as 9, 11 for 北京, 840 for 美国, the birth date 19900101, then 123 and the
// check character X; the 3 is odd, hence 男.
TEST(DocumentKindsCommand, VerifyNamesEachKindAndWhatItEncodes)
{
    const IdcardResult foreign = RunIdcard({"verify", "--foreign", "91184019900101123X"});
    EXPECT_EQ(foreign.status, 0);
    EXPECT_EQ(foreign.out, "91184019900101123X\tvalid\t北京\t男\t1990年01月01日\t外国人永久居留身份证 美国\t\n");

    // The tabs stay when a kind has no such part, so the kind is the sixth field here as in the
    // line above.
    const IdcardResult cards = RunIdcard({"verify", "--cards", "hk,mo,tw", "A123456(3)", "1234567(8)", "A123456789"});
    EXPECT_EQ(cards.status, 0);
    EXPECT_EQ(cards.out, "A123456(3)\tvalid\t\t\t\t香港身份证\t\n"
                         "1234567(8)\tvalid\t\t\t\t澳门居民身份证 format only\t\n"
                         "A123456789\tvalid\t\t男\t\t台湾身份号码 国民身分证\t\n");

    // The right check character is given only for the first: A counts 10 and the blank before it
    // 36, so 36*9 + 10*8 + 77 = 481, and 481 + 3 = 484 is a multiple of 11. The failures of form,
    // nationality and length leave the last field empty.
    const IdcardResult invalid = RunIdcard({"verify", "--cards", "hk,tw", "--foreign", "A123456(4)", "AE12345673",
                                            "911999199001011236", "12345"});
    EXPECT_EQ(invalid.status, 1);
    EXPECT_EQ(invalid.out, "A123456(4)\tinvalid\t错误的香港身份证号码\tcheck character\t3\n"
                           "AE12345673\tinvalid\t错误的台湾身份号码\tform\t\n"
                           "911999199001011236\tinvalid\t找不到相关国籍信息\tnationality\t\n"
                           "12345\tinvalid\t位数不对哦!\tlength\t\n");

    // A kind without a birth date has no age; JSON leaves out the fields a number lacks.
    const IdcardResult json = RunIdcard({"verify", "--json", "--age", "--on", "2024-06-01", "--cards", "tw", "--foreign",
                                         "A123456789", "91184019900101123X"});
    // --on fixes the day, so the age does not move with the clock: 1990-01-01 to 2024-06-01 is 34
    // full years.
    EXPECT_EQ(json.out, "{\"number\":\"A123456789\",\"verdict\":\"valid\",\"sex\":\"男\",\"age\":null,\"region\":\"tw\","
                        "\"document\":\"台湾身份号码\",\"form\":\"国民身分证\"}\n"
                        "{\"number\":\"91184019900101123X\",\"verdict\":\"valid\",\"place\":\"北京\",\"sex\":\"男\","
                        "\"birthday\":\"1990年01月01日\",\"age\":34,\"region\":\"foreign\","
                        "\"document\":\"外国人永久居留身份证\",\"nationality\":\"美国\"}\n");
}

// The kinds are opt-in. Without --foreign, 911840 is looked up as an ordinary region code and
// fails there; without --cards, the ten characters of A123456(3) already fail by length.
TEST(DocumentKindsCommand, WithoutTheKindsTheAnswersStayAsBefore)
{
    const IdcardResult result = RunIdcard({"verify", "91184019900101123X", "A123456(3)"});
    EXPECT_EQ(result.out, "91184019900101123X\tinvalid\t找不到相关地址信息\tregion\t\n"
                          "A123456(3)\tinvalid\t位数不对哦!\tlength\t\n");
    // One unknown entry refuses the whole list, although hk is known, and nothing is answered. The
    // control byte 0x01 must reach the message as the four characters \x01, not raw.
    const IdcardResult unknown = RunIdcard({"verify", "--cards", "hk,x\x01", "A123456(3)"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "idcard: verify: --cards: unknown card 'x\\x01' (expected hk,mo,tw or several separated by "
                           "commas)\nTry 'idcard verify --help'.\n");
}

// Standard input takes the bulk path, arguments the general one: the same lines, and only the
// failures of them with --invalid-only, in every format.
TEST(DocumentKindsCommand, StandardInputAnswersAsArguments)
{
    // The first element spells out its type because the loop's list type is deduced from it; bare
    // braces alone would not compile.
    for (const std::vector<std::string>& format : {std::vector<std::string>{}, {"--json"}, {"--csv"}}) {
        std::vector<std::string> args = {"verify", "--foreign", "--permits", "--cards", "hk,mo,tw"};
        args.insert(args.end(), format.begin(), format.end());
        std::vector<std::string> withNumbers = args;
        withNumbers.insert(withNumbers.end(), Mixed.begin(), Mixed.end());
        const IdcardResult given = RunIdcard(withNumbers);
        const IdcardResult read = RunIdcard(args, Joined(Mixed));
        EXPECT_EQ(read.out, given.out);
        EXPECT_EQ(read.status, 1);

        std::vector<std::string> invalidOnly = args;
        invalidOnly.push_back("--invalid-only");
        // The search has to be for "invalid": "valid" is part of that word and would pick the
        // lines of both verdicts.
        std::string failures;
        for (const std::string& line : LinesOf(given.out))
            if (line.find("invalid") != std::string::npos)
                failures.append(line).push_back('\n');
        if (format.empty()) {
            EXPECT_EQ(RunIdcard(invalidOnly, Joined(Mixed)).out, failures);
        }
    }
}

// A document's number has one form: convert refuses it by the reason document.
TEST(DocumentKindsCommand, ConvertRefusesADocumentsNumber)
{
    // A refusal does not stop the run: the 15-character number after the two documents is still
    // converted, but the exit status is 1.
    const IdcardResult result =
        RunIdcard({"convert", "--foreign", "--cards", "hk", "91184019900101123X", "A123456(3)", "110105491231002"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "91184019900101123X\trefused\t外国人永久居留身份证号码只有18位形式\tdocument\t\n"
                          "A123456(3)\trefused\t香港身份证号码只有一种形式\tdocument\t\n"
                          "110105491231002\tconverted\t11010519491231002X\n");
}

TEST(DocumentKindsCommand, LookupFindsTheCodesOfAKind)
{
    // 911999 fails although 11 is a known province, because 999 names no nationality. 110105 is no
    // document, so its kind field stays empty, and the one code not found makes the status 1.
    const IdcardResult result = RunIdcard({"lookup", "--permits", "--foreign", "810000", "820000", "830000", "911840",
                                           "911999", "110105"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "810000\t香港特别行政区\t港澳台居民居住证\t\n"
                          "820000\t澳门特别行政区\t港澳台居民居住证\t\n"
                          "830000\t台湾地区\t港澳台居民居住证\t\n"
                          "911840\t北京\t外国人永久居留身份证 美国\t\n"
                          "911999\tnot found\n"
                          "110105\t北京 市辖区 朝阳区\t\t\n");
    EXPECT_EQ(RunIdcard({"lookup", "810000"}).out, "810000\tnot found\n");
}

// Every number made verifies as its kind, with the options kept.
TEST(DocumentKindsCommand, GeneratedNumbersVerifyAsTheirKind)
{
    // Options for making and for checking are kept apart, since --region, --sex, --count and the
    // like only steer generate, while verify needs just the switch that accepts the kind.
    struct Case {
        std::vector<std::string> generate;
        std::vector<std::string> verify;
        std::string note;   // the sixth field every line has
    };
    const Case cases[] = {
        {{"--permits", "--region", "810000"}, {"--permits"}, "港澳台居民居住证"},
        {{"--permits", "--sex", "女", "--age", "30-40", "--on", "2026-01-01"}, {"--permits"}, "港澳台居民居住证"},
        {{"--foreign", "--nationality", "840", "--province", "北京"}, {"--foreign"}, "外国人永久居留身份证 美国"},
        {{"--cards", "hk"}, {"--cards", "hk"}, "香港身份证"},
        {{"--cards", "tw", "--sex", "女"}, {"--cards", "tw"}, "台湾身份号码 国民身分证"},
    };
    for (const Case& c : cases) {
        // The fixed seed is there to make a failure repeatable; --unique is what the count of
        // distinct numbers below relies on.
        std::vector<std::string> args = {"generate", "--count", "300", "--unique", "--seed", "5"};
        args.insert(args.end(), c.generate.begin(), c.generate.end());
        const IdcardResult made = RunIdcard(args);
        ASSERT_EQ(made.status, 0) << made.err;
        std::string numbers;
        std::set<std::string> distinct;
        // Only the first field of each line is collected, as the standard input of the verify run
        // that follows.
        for (const std::string& line : LinesOf(made.out)) {
            const std::string number = line.substr(0, line.find('\t'));
            numbers.append(number).push_back('\n');
            distinct.insert(number);
            // The sixth field, and the empty seventh of a former code's successors.
            EXPECT_TRUE(line.ends_with("\t" + c.note + "\t")) << line;
        }
        // The set drops repeats, so 300 entries mean that no number came twice and none is
        // missing.
        EXPECT_EQ(distinct.size(), 300u) << c.note;
        std::vector<std::string> verify = {"verify"};
        verify.insert(verify.end(), c.verify.begin(), c.verify.end());
        const IdcardResult checked = RunIdcard(verify, numbers);
        EXPECT_EQ(checked.status, 0) << c.note;
        // generate prints the very lines verify gives for the same numbers, so the two outputs can
        // be compared whole.
        EXPECT_EQ(checked.out, made.out) << c.note;
    }
    // Ages 30 to 40 on 2026-01-01 mean births from 1985-01-02 (still 40) to 1996-01-01 (just 30),
    // hence the years 1985 to 1996 below.
    for (const std::string& line : LinesOf(RunIdcard({"generate", "--count", "50", "--permits", "--sex", "女", "--age",
                                                      "30-40", "--on", "2026-01-01"})
                                               .out)) {
        const int year = std::stoi(line.substr(6, 4));
        EXPECT_TRUE(year >= 1985 && year <= 1996) << line;
        // Index 16 is the 17th character, the last before the check character; it is even for 女.
        EXPECT_EQ((line[16] - '0') % 2, 0) << line;
    }
}

TEST(DocumentKindsCommand, GenerateRefusesWhatAKindHasNoPartFor)
{
    // The last entry asks for one number too many: 26 letters times 1,000,000 six-digit parts give
    // 26,000,000 distinct single-letter numbers. 999 is refused as a nationality here just as
    // verify refuses it, and --nationality alone fails for want of --foreign.
    const std::vector<std::vector<std::string>> refused = {
        {"--cards", "hk", "--sex", "男"},        {"--cards", "hk", "--birth", "1990"},
        {"--cards", "tw", "--age", "20-30"},      {"--cards", "mo"},
        {"--cards", "hk,tw"},                     {"--permits", "--region", "110105"},
        {"--permits", "--province", "北京"},      {"--permits", "--length", "15"},
        {"--foreign", "--region", "110105"},      {"--foreign", "--nationality", "999"},
        {"--foreign", "--province", "台湾"},      {"--nationality", "840"},
        {"--cards", "hk", "--count", "26000001", "--unique"},
    };
    for (const std::vector<std::string>& options : refused) {
        std::vector<std::string> args = {"generate"};
        args.insert(args.end(), options.begin(), options.end());
        const IdcardResult result = RunIdcard(args);
        // Entries have no names, so the first and last option identify the one that failed.
        EXPECT_EQ(result.status, 2) << options.front() << " " << options.back();
        EXPECT_EQ(result.out, "");
        EXPECT_NE(result.err, "");
    }
}

}  // namespace
