// The functions every host calls: the built-in data answers as the files of the source tree,
// and the rules texts.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include <fstream>
#include <cstdint>
#include <random>
#include <set>
#include <thread>
#include <vector>
#include <string>

#include "velmora/idnumber/IdNumber.h"
#include "velmora/region/RegionFile.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/region/RegionIndex.h"
#include "velmora/functions/EmbeddedData.h"
#include "velmora/functions/FunctionTable.h"
#include "velmora/functions/IdcardFunctions.h"
#include "velmora/functions/MessageText.h"

// Every allocation of the test program counted, so that a test can see what a call takes.
namespace {
// Bytes handed out by the operators below and not given back yet, without the space their size
// header takes.
std::atomic<std::size_t> liveBytes{0};
// The highest liveBytes reached since a test last set this value.
std::atomic<std::size_t> peakBytes{0};
}  // namespace

// Replaces the global operator for the whole program; the default array forms come through here
// too. The header is as large as max_align_t, so that the address handed out stays as well aligned
// as malloc's.
void* operator new(std::size_t size)
{
    // The size is kept in front of the block, so that delete knows what it gives back.
    auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        throw std::bad_alloc();
    *block = size;
    // The addition returns the total it produced itself, so a total reached between two calls of
    // other threads is not missed.
    const std::size_t live = liveBytes += size;
    // A failed exchange loads the current peak into `peak`, so the loop ends once this total is
    // stored or another thread has stored one at least as high.
    for (std::size_t peak = peakBytes; live > peak && !peakBytes.compare_exchange_weak(peak, live);)
        ;
    return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

// Takes only pointers from the operator new above: it steps back over the header to find the size
// and the address that malloc gave.
void operator delete(void* pointer) noexcept
{
    if (!pointer)
        return;
    auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(pointer) - sizeof(std::max_align_t));
    liveBytes -= *block;
    std::free(block);
}

// Replaced together with the unsized form, so that sized deletes find the header too; the size
// kept in the block is the one subtracted.
void operator delete(void* pointer, std::size_t) noexcept
{
    operator delete(pointer);
}

namespace velmora::functions {
namespace {

// Ends with a slash; the tests pass it both to the loader of the region files and to the function
// that finds the history file beside them.
const std::string RegionDir = std::string(VELMORA_SOURCE_DIR) + "/身份证号地区头/";

// Looks up each code in two indexes, the one built into the program and one loaded from the source
// tree here, and expects equal answers. The codes come from the history and from the built-in
// files, so former codes are asked for as well as current ones.
TEST(BuiltInData, PlacesEveryCodeAsTheRegionFilesDo)
{
    RegionIndex files;
    files.Load(RegionDir);
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(RegionDir), error)) << error;
    std::set<std::string> codes;
    for (const std::string& code : history.Codes())
        codes.insert(code);
    for (const EmbeddedFile& file : EmbeddedRegionFiles())
        ReadRegionText(file.bytes, [&](const RegionLine& line) {
            codes.insert(line.code);
            return false;
        });
    // Texts that are not six digits must get the same answer from both indexes too: an empty one,
    // short ones, one with a letter and one with a stray byte at its end.
    for (const char* extra : {"", "1", "11", "1101", "119999", "990000", "1a0101", "110105\xff"})
        codes.insert(extra);
    // Without this a data set that came out nearly empty on both sides would pass the comparison.
    ASSERT_GT(codes.size(), 3000u);
    const RegionRules& builtIn = DefaultRules();
    EXPECT_EQ(builtIn.index().OpenedFiles(), files.OpenedFiles());
    for (const std::string& code : codes)
        EXPECT_EQ(builtIn.index().Lookup(code), files.Lookup(code)) << code;
}

// The rules of each choice are built once, also when threads ask for them at the same time
// (a MariaDB server's connections); the thread sanitizer's build runs this too.
TEST(BuiltInData, RulesBuiltOnceForThreadsAskingAtOnce)
{
    constexpr int Threads = 8;
    // Thread i writes slots 2i and 2i+1 only, so the vector needs no lock; it is read after the
    // threads are joined.
    std::vector<const RegionRules*> got(Threads * 2);
    std::vector<std::thread> threads;
    for (int i = 0; i < Threads; ++i)
        threads.emplace_back([&got, i] {
            got[static_cast<std::size_t>(2 * i)] = &RulesNamed("history,permits");
            got[static_cast<std::size_t>(2 * i + 1)] = &RulesNamed("permits");
            // 110103 is a former code, accepted here because the rules have the history. No thread
            // keeps this address, but the rules must be usable at once in the thread that asked.
            EXPECT_TRUE(IsValid("110103198001010013", RulesNamed("history")));
        });
    for (std::thread& thread : threads)
        thread.join();
    // Addresses are compared, not contents: a second set of equal rules would be the mistake this
    // test is for.
    for (int i = 0; i < Threads; ++i) {
        EXPECT_EQ(got[static_cast<std::size_t>(2 * i)], &RulesNamed("history,permits"));
        EXPECT_EQ(got[static_cast<std::size_t>(2 * i + 1)], &RulesNamed("permits"));
    }
}

// A number of each length with the code in front and a real date, its check character right.
std::vector<std::string> NumbersOf(const std::string& code)
{
    // The code, an eight-digit date and a sequence of three make 17 digits, to which the check
    // character is added. The short form has a two-digit year and no check character, 15 digits in
    // all.
    std::string longForm = code + "19900101123";
    longForm += CheckCharOf(longForm);
    return {longForm, code + "900101123"};
}

// The places made once per code answer as the whole verdict does, the first time and every
// time after, also for threads asking at once; a code without a place keeps nothing.
TEST(BuiltInData, PlacesMadeOncePerCodeAreTheVerdictsFromAnyThread)
{
    std::set<std::string> codes;
    for (const EmbeddedFile& file : EmbeddedRegionFiles())
        ReadRegionText(file.bytes, [&](const RegionLine& line) {
            // Shorter codes are left out, as a number needs all six digits in front.
            if (line.code.size() == 6)
                codes.insert(line.code);
            return false;
        });
    for (const std::string& code : RulesNamed("history").options().history->Codes())
        codes.insert(code);
    // fallbacks to the city and the province, no province, the kinds' codes
    for (const char* extra : {"110199", "119999", "110000", "990101", "000000", "810000", "830000", "911840", "931392"})
        codes.insert(extra);
    std::vector<std::string> numbers;
    for (const std::string& code : codes)
        for (std::string& number : NumbersOf(code))
            numbers.push_back(std::move(number));
    // White space around a number must not change its place: the answer is that of the trimmed
    // text.
    numbers.push_back(" " + NumbersOf("110105")[0] + "\t");
    for (const char* rules : {"default", "history", "permits,foreign", "history,permits,foreign,hk,mo,tw"}) {
        const RegionRules& r = RulesNamed(rules);
        std::vector<std::string> expected;
        for (const std::string& number : numbers) {
            // The whole verdict is the yardstick. An invalid number is expected to give an empty
            // place, whatever its code is.
            const VerifyResult verdict = Verify(number, r);
            expected.push_back(verdict.valid() ? verdict.fields.place : std::string());
        }
        constexpr std::size_t Threads = 8;
        // One counter for each thread, checked by the main thread after the join, so that a wrong
        // place is counted and not reported thousands of times.
        std::vector<std::size_t> mismatches(Threads);
        std::vector<std::thread> threads;
        for (std::size_t t = 0; t < Threads; ++t)
            threads.emplace_back([&, t] {
                std::string built;
                // The first round meets codes that may not be kept yet, the second those this
                // thread has asked for already.
                for (int round = 0; round < 2; ++round)
                    for (std::size_t i = 0; i < numbers.size(); ++i) {
                        // each thread in its own order
                        const std::size_t at = (i * (2 * t + 1) + t) % numbers.size();
                        built.clear();
                        mismatches[t] += PlaceOf(numbers[at], r, built) != expected[at];
                    }
            });
        for (std::thread& thread : threads)
            thread.join();
        for (std::size_t t = 0; t < Threads; ++t)
            EXPECT_EQ(mismatches[t], 0u) << rules << ", thread " << t;
        std::string built;
        // The view must point to a text kept by the process: `built` is still empty afterwards,
        // which shows that nothing was made for this call.
        EXPECT_EQ(PlaceOf(NumbersOf("110105")[0], r, built), "北京 市辖区 朝阳区") << rules;
        EXPECT_TRUE(built.empty()) << rules << ": a resident number's place is not built";
    }
    std::string built;
    // Taken after the rounds above, so that what they made and kept does not count as growth.
    const std::size_t before = liveBytes;
    // Runs through 990000 to 999999. Adding 10000 and dropping the first digit keeps the leading
    // zeros: 7 becomes "10007", then "0007".
    for (int code = 0; code < 10000; ++code)
        for (const std::string& number : NumbersOf("99" + std::to_string(10000 + code).substr(1)))
            EXPECT_TRUE(PlaceOf(number, DefaultRules(), built).empty()) << number;
    // The numbers made in the loop are freed by now, so any difference is memory kept for a code
    // without a place.
    EXPECT_EQ(liveBytes, before);
}

// Each code must have as many spans in the built-in history as in the file, and the last of them
// the same place; the earlier spans are compared by their count only.
TEST(BuiltInData, HistoryHasTheTableOfTheSourceTree)
{
    RegionHistory history;
    std::string error;
    ASSERT_TRUE(history.Load(RegionHistoryFileBeside(RegionDir), error)) << error;
    const RegionRules& rules = RulesNamed("history");
    for (const std::string& code : history.Codes()) {
        const auto spans = history.Spans(code);
        const auto builtIn = rules.options().history->Spans(code);
        ASSERT_EQ(builtIn.size(), spans.size()) << code;
        EXPECT_EQ(SpanPlace(builtIn.back()), SpanPlace(spans.back())) << code;
    }
}

// White space around a word and a word given twice change nothing. The permits are read as bit 0,
// so this test depends on their being the first entry of DocumentKinds.
TEST(RulesText, NamesTheModes)
{
    struct Case {
        const char* text;
        bool history;
        bool permits;
    };
    for (const Case& c : {Case{"default", false, false}, Case{" default ", false, false}, Case{"history", true, false},
                          Case{"permits", false, true}, Case{"history,permits", true, true},
                          Case{"permits , history", true, true}, Case{"history,history", true, false}}) {
        const RulesChoice choice = ParseRules(c.text);
        EXPECT_EQ(choice.history, c.history) << c.text;
        EXPECT_EQ(choice.documents.test(0), c.permits) << c.text;
    }
}

// The order of the names is free. all() asks for every bit, so a kind missing from this text fails
// the test.
TEST(RulesText, NamesEveryDocumentKind)
{
    const RulesChoice choice = ParseRules("foreign, hk,mo ,tw,permits");
    EXPECT_FALSE(choice.history);
    EXPECT_TRUE(choice.documents.all());
}

// The other documents answer as idcard does (the engines' tests compare whole tables): what a
// document does not encode is no answer.
TEST(Functions, DocumentKindsAnswerWhatTheyEncode)
{
    // These three kinds are switched on together, and the form of the text decides which of them
    // judges it.
    const RegionRules& cards = RulesNamed("hk,mo,tw");
    EXPECT_TRUE(IsValid("A123456(3)", cards));
    EXPECT_EQ(Verify("A123456(3)", cards).fields.place, "");
    // This form tells the sex but no birth date, so the number is valid and the birthday is still
    // nothing.
    EXPECT_EQ(Birthday("A123456789", cards), std::nullopt);
    EXPECT_EQ(Verify("A123456789", cards).fields.sex, "男");
    // Differs from the valid number above in the character in brackets alone, so the reason must
    // be that one and not the form.
    EXPECT_STREQ(InvalidReason("A123456(4)", cards), "check character");
    EXPECT_STREQ(InvalidReason("2123456(7)", cards), "form");
    EXPECT_EQ(LongForm("A123456789", cards), std::nullopt);
    const RegionRules& foreign = RulesNamed("foreign");
    EXPECT_STREQ(InvalidReason("911999199001011236", foreign), "nationality");
    EXPECT_EQ(Verify("91184019900101123X", foreign).fields.place, "北京");
    EXPECT_EQ(Birthday("91184019900101123X", foreign), (CivilDate{1990, 1, 1}));
    // The birth year 1990 would fit 15 characters; the short form is refused because the number
    // belongs to a document kind.
    EXPECT_EQ(ShortForm("91184019900101123X", foreign), std::nullopt);
    EXPECT_EQ(LongForm("91184019900101123X", foreign), "91184019900101123X");
    // With no kind switched on, the text is judged as a resident number, and its ten characters
    // are neither 15 nor 18.
    EXPECT_STREQ(InvalidReason("A123456(3)", DefaultRules()), "length");
}

// The refused texts include a wrong case, an empty word before or after a comma, the default
// inside a list, and a semicolon, which does not separate and so makes one unknown word of the
// whole text.
TEST(RulesText, RefusesAnythingElseWithTheWordAndWhatIsAccepted)
{
    for (const char* text : {"", "Default", "bogus", "history,", ",permits", "default,history", "history;permits"}) {
        try {
            ParseRules(text);
            ADD_FAILURE() << text;
        } catch (const UnknownRules& error) {
            EXPECT_NE(std::string(error.what()).find("unknown idcard rules '"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("'history', 'permits'"), std::string::npos) << error.what();
        }
    }
    // The message shows at most 48 bytes of the word, so its length does not grow with the input.
    const std::string longText(10000, 'x');
    try {
        ParseRules(longText);
        ADD_FAILURE();
    } catch (const UnknownRules& error) {
        EXPECT_LT(std::string(error.what()).size(), 200u);
    }
}

// Whether text is well-formed UTF-8 (RFC 3629), checked here independently of MessageText.
bool WellFormedUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        // A continuation byte, C0, C1 and everything from F5 up begin no character and get length
        // 0.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead < 0xE0 ? 2 : lead >= 0xE0 && lead < 0xF0 ? 3
                                             : lead >= 0xF0 && lead < 0xF5 ? 4 : 0;
        if (length == 0 || at + length > text.size())
            return false;
        std::uint32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (next & 0x3Fu);
        }
        // The smallest value that needs each length, indexed by the length. A smaller one is
        // overlong: E0 80 AF decodes to 0x2F, below the 0x800 of three bytes.
        const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (value < least[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

// Random mixtures of whole and broken characters check the promises that hold for any input; the
// fixed cases at the end check exact results.
TEST(MessageText, AnyBytesShownAsOneLineOfUtf8WithinTheLimit)
{
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 draw(29);
    // Besides whole characters and controls: a byte that is never UTF-8, a character without its
    // last byte, a surrogate, a value above U+10FFFF and an overlong slash.
    const std::string pieces[] = {"a", "北", "\x01", "\n", "\x7f", "\xff", "\xe4\xb8", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                                  "\xc0\xaf", "😀", "'", "\\"};
    for (int round = 0; round < 5000; ++round) {
        std::string text;
        const int count = static_cast<int>(draw() % 40);
        for (int i = 0; i < count; ++i)
            text += pieces[draw() % std::size(pieces)];
        // From 4 to 63, so there is room for "..." and at least one byte more.
        const std::size_t limit = 4 + draw() % 60;
        const std::string quoted = QuotedText(text, limit);
        EXPECT_LE(quoted.size(), limit) << text;
        EXPECT_TRUE(WellFormedUtf8(quoted)) << quoted;
        for (char c : quoted)
            EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20) || c == 0x7F) << quoted;
        // Cuts the quoted text and not the raw one, because CutMessage expects well-formed UTF-8;
        // the limit runs from 0 to the full length.
        const std::string_view cut = CutMessage(quoted, draw() % (quoted.size() + 1));
        EXPECT_TRUE(WellFormedUtf8(cut)) << quoted;
        // Control characters pass through AsciiMessage as they are, so only the range is checked
        // here.
        const std::string ascii = AsciiMessage(text);
        for (char c : ascii)
            EXPECT_LT(static_cast<unsigned char>(c), 0x80) << ascii;
    }
    // The literal is in two parts because "\x01b" would be read as one hexadecimal escape.
    EXPECT_EQ(QuotedText("a\x01" "b\nc", 40), "a\\x01b\\x0Ac");
    // Three of the ten bytes are reserved for the dots, which leaves seven.
    EXPECT_EQ(QuotedText(std::string(30, 'x'), 10), "xxxxxxx...");
    // Two characters take 6 of the 7 bytes there is room for; a third would need 9.
    EXPECT_EQ(QuotedText("北北北北", 10), "北北...");
    // Byte 5 is inside the second character, so the end moves back to 3.
    EXPECT_EQ(CutMessage("北北", 5), "北");
    EXPECT_EQ(AsciiMessage("北京\xff"), "\\u{5317}\\u{4EAC}\\xFF");
}

// Masking the longest text allowed may take the memory of one answer and 64 bytes more, which
// rules out a second full copy on the way.
TEST(Functions, MaskTakesTheMemoryOfItsAnswer)
{
    const std::string text(MaxTextBytes, '1');
    // White space at both ends must be trimmed, and the bytes between are leads without their
    // continuation, so no whole character is found among them.
    const std::string wide = std::string(" ") + std::string(MaxTextBytes - 2, '\xe4') + " ";
    for (const std::string* input : {&text, &wide}) {
        // Sets the peak back to the present level, so that earlier tests and the two inputs do not
        // count.
        peakBytes = liveBytes.load();
        const std::size_t before = liveBytes;
        const std::string masked = Mask(*input, 6, 4);
        EXPECT_LE(peakBytes - before, input->size() + 64) << input->size();
    }
    EXPECT_THROW(Mask(std::string(MaxTextBytes + 1, '1'), 6, 4), std::invalid_argument);
}

TEST(Functions, TextOverTheLimitIsOfTheWrongLength)
{
    const RegionRules& rules = DefaultRules();
    // The number behind the spaces is valid, so trimming first would accept it. The limit applies
    // to the text as given.
    const std::string spaced = std::string(MaxTextBytes, ' ') + "11010519491231002X";
    EXPECT_STREQ(InvalidReason(spaced, rules), "length");
    EXPECT_FALSE(IsValid(spaced, rules));
    EXPECT_FALSE(Verify(spaced, rules).valid());
    EXPECT_EQ(LongForm(spaced, rules), std::nullopt);
    // 65518 spaces and 18 characters make exactly 65536 bytes, the longest text that is still
    // read.
    const std::string within = std::string(MaxTextBytes - 18, ' ') + "11010519491231002X";
    EXPECT_TRUE(IsValid(within, rules));
}

TEST(Functions, AnswerAnyBytes)
{
    const RegionRules& rules = DefaultRules();
    EXPECT_STREQ(InvalidReason(std::string(1 << 20, '\xff'), rules), "length");
    // The explicit length keeps the null byte, which stands as the 18th character: the length is
    // right and the check character is what fails.
    EXPECT_STREQ(InvalidReason(std::string("11010519491231002\0", 18), rules), "check character");
    EXPECT_FALSE(LongForm("110105200001010024", rules) == std::nullopt);
    // A birth in 2000 has no 15-character form, though the number itself is valid, as the line
    // above shows.
    EXPECT_EQ(ShortForm("110105200001010024", rules), std::nullopt);
    // The year 49 becomes 1949 and the check character X is added.
    EXPECT_EQ(LongForm(" 110105491231002", rules), "11010519491231002X");
    EXPECT_EQ(ShortForm("110105491231002 ", rules), "110105491231002");
    EXPECT_THROW(Mask("1", -1, 0), std::invalid_argument);
    // Trimmed to 18 characters first; 6 and 4 are kept, so 8 are masked.
    EXPECT_EQ(Mask(" 11010519491231002X\t", 6, 4), "110105********002X");
    EXPECT_EQ(ShortForm("810000199001011230", RulesNamed("permits")), std::nullopt);
    EXPECT_EQ(LongForm("810000199001011230", RulesNamed("permits")), "810000199001011230");
}

}  // namespace
}  // namespace velmora::functions

namespace velmora::functions {
namespace {

// Checks what the hosts' adapters rely on when they read the table: unique names, a body,
// summaries, and arguments in an order that lets the last ones be left out.
TEST(FunctionTable, DescribesEveryFunctionWholly)
{
    std::set<std::string> names;
    for (const FunctionInfo& function : Functions()) {
        EXPECT_TRUE(names.insert(function.name).second) << function.name;
        // The address is compared: the search must return the table's own entry.
        EXPECT_EQ(FindFunction(function.name), &function);
        EXPECT_NE(function.body, nullptr) << function.name;
        EXPECT_GT(std::string(function.summaryChinese).size(), 0u) << function.name;
        // The English line goes into SQL scripts that every database encoding must read.
        for (char c : std::string(function.summaryEnglish))
            EXPECT_TRUE(c >= ' ' && c < 0x7F) << function.name;
        bool defaults = false;
        for (const ArgumentInfo& argument : function.arguments) {
            // Only the last arguments may be left out.
            EXPECT_FALSE(defaults && !argument.byDefault) << function.name << " " << argument.name;
            defaults = defaults || argument.byDefault;
        }
        // The number comes first where a function takes one; -1 is accepted only for a function
        // without arguments.
        const int number = function.indexOf(ArgumentKind::Number);
        EXPECT_TRUE(number == 0 || (number == -1 && function.arguments.empty())) << function.name;
    }
    EXPECT_EQ(FindFunction("bogus"), nullptr);
    EXPECT_EQ(SqlName(*FindFunction("to18")), "idcard_to18");
}

// Calls each body with the same valid number and expects the variant to hold the type that the
// table declares, since a host chooses its result type by that declaration.
TEST(FunctionTable, BodiesAnswerWithTheirKind)
{
    Arguments arguments;
    arguments.number = "11010519491231002X";
    arguments.date = {2020, 12, 31};
    for (const FunctionInfo& function : Functions()) {
        const Answer answer = function.body(arguments);
        // a valid number has no reason, a code in force no successors
        if (function.name == std::string("reason") || function.name == std::string("successors")) {
            EXPECT_TRUE(std::holds_alternative<std::monostate>(answer)) << function.name;
            continue;
        }
        switch (function.answer) {
        case AnswerKind::Boolean:
            EXPECT_TRUE(std::holds_alternative<bool>(answer)) << function.name;
            break;
        case AnswerKind::Integer:
            EXPECT_TRUE(std::holds_alternative<long long>(answer)) << function.name;
            break;
        case AnswerKind::Text:
            // A text may come as an owned string or as a view of one kept elsewhere; both count as
            // text.
            EXPECT_TRUE(std::holds_alternative<std::string>(answer) || std::holds_alternative<std::string_view>(answer))
                << function.name;
            break;
        case AnswerKind::Date:
            EXPECT_TRUE(std::holds_alternative<CivilDate>(answer)) << function.name;
            break;
        }
    }
    // The holder was born on 1949-12-31, and the day given is the 71st birthday itself, which
    // already counts.
    EXPECT_EQ(std::get<long long>(FindFunction("age")->body(arguments)), 71);
    EXPECT_EQ(TextOf(FindFunction("place")->body(arguments)), "北京 市辖区 朝阳区");
    arguments.number = "12345";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(FindFunction("place")->body(arguments)));
    // a former code under the history: where its area went, as idcard verify --history says
    arguments.number = "110103198001010013";
    // The rules are still those that Arguments starts with, and without the history a former code
    // has no successors to tell.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(FindFunction("successors")->body(arguments)));
    arguments.rules = &RulesNamed("history");
    EXPECT_EQ(TextOf(FindFunction("successors")->body(arguments)), "110101 北京 市辖区 东城区");
}

// "idcard_mask(number [, keep_front, keep_back])": how the README's table writes a call.
std::string Signature(const FunctionInfo& function)
{
    // Arguments with a default are collected apart and put in brackets at the end, which keeps
    // their order because they are the last ones.
    std::string required;
    std::string optional;
    for (const ArgumentInfo& argument : function.arguments) {
        std::string& list = argument.byDefault ? optional : required;
        list += (list.empty() ? "" : ", ") + std::string(argument.name);
    }
    return SqlName(function) + "(" + required + (optional.empty() ? "" : " [, " + optional + "]") + ")";
}

// The calls the README's table of SQL functions lists (the first column of each row).
std::set<std::string> ReadmeFunctions()
{
    std::ifstream readme(std::string(VELMORA_SOURCE_DIR) + "/README.md");
    std::set<std::string> calls;
    bool inTable = false;
    for (std::string line; std::getline(readme, line);) {
        // The header row starts the table. The row of dashes below it adds no call but begins with
        // a bar, so it does not end the table either.
        if (line.starts_with("| function |")) {
            inTable = true;
        } else if (inTable && line.starts_with("| `")) {
            // The row begins with a bar, a space and a backtick, so the call starts at position 3
            // and runs to the next backtick.
            const std::size_t end = line.find('`', 3);
            calls.insert(line.substr(3, end - 3));
        } else if (inTable && !line.starts_with("|")) {
            break;
        }
    }
    return calls;
}

// Comparing whole sets finds both a function the table of the README leaves out and a row for one
// that no longer exists or has other arguments.
TEST(FunctionTable, TheReadmeListsEveryFunctionWithItsArguments)
{
    std::set<std::string> table;
    for (const FunctionInfo& function : Functions())
        table.insert(Signature(function));
    EXPECT_EQ(ReadmeFunctions(), table);
}

// Anything after the day must be a complete time, although only the day is used: an hour of 24, an
// unfinished second or fraction and a trailing space all give nothing.
TEST(DateArgument, IsADateOrADateAndTimeWhoseDayCounts)
{
    struct Case {
        const char* text;
        std::optional<CivilDate> day;
    };
    const CivilDate june{2024, 6, 1};
    for (const Case& c : {Case{"2024-06-01", june}, Case{"2024-06-01 10:00:00", june}, Case{"2024-06-01T23:59", june},
                          Case{"2024-06-01 10:00:00.123456", june}, Case{"2024-02-29", CivilDate{2024, 2, 29}},
                          Case{"2023-02-29", std::nullopt}, Case{"0000-00-00", std::nullopt},
                          Case{"0000-00-00 00:00:00", std::nullopt}, Case{"2024-06-01 ", std::nullopt},
                          Case{"2024-06-01 24:00:00", std::nullopt}, Case{"2024-06-01 10:00:", std::nullopt},
                          Case{"2024-06-01 10:00:00.", std::nullopt}, Case{"2024-06-01x", std::nullopt},
                          Case{"2024-6-1", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(ParseDateArgument(c.text), c.day) << c.text;
    }
}

TEST(DataEdition, IsTheEditionOfTheRegionDataCounts)
{
    std::ifstream counts(std::string(VELMORA_SOURCE_DIR) + "/region-data-counts");
    std::string line;
    std::string edition;
    while (std::getline(counts, line))
        if (line.starts_with("edition "))
            edition = line.substr(8);
    // A file that is missing or has no edition line stops the test here with a clear cause.
    ASSERT_FALSE(edition.empty());
    EXPECT_EQ(DataEdition(), edition);
    // Asked with empty arguments, as this function needs no number.
    EXPECT_EQ(TextOf(FindFunction("data_version")->body(Arguments{})), edition);
    // The history built in was made with the same region files.
    const std::string history(EmbeddedRegionHistory());
    // The line break in front ties the match to the start of a line, and the bracket behind it
    // keeps a longer edition name from matching.
    EXPECT_NE(history.find("\n# Edition: " + edition + " ("), std::string::npos);
}

}  // namespace
}  // namespace velmora::functions
