// idcard generate: numbers assembled as the dialog's Generate does, from given or drawn parts.
#include <array>
#include <chrono>
#include <cstring>

#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "OutputFormat.h"
#include "WorkbookOutput.h"
#include "XlsxSheet.h"
#include "velmora/generate/BirthRange.h"
#include "velmora/generate/CountyChoices.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/generate/NumberDraw.h"
#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

namespace {

struct GenerateRequest {
    RegionRequest region;
    BirthRange birth;
    SexChoice sex = SexChoice::Any;
    bool fifteenDigits = false;
    DrawChoice choice = DrawChoice::Draw;
    std::optional<unsigned long long> count;   // when given
    uint64_t seed = 0;
    const OutputFormat* format = nullptr;
    std::optional<WorkbookTarget> workbook;
};

bool ReadRequest(const ParsedArguments& arguments, GenerateRequest& request, std::string& error)
{
    const auto fail = [&error](const std::string& message) {
        error = message;
        return false;
    };
    if (!arguments.operands.empty())
        return fail("unexpected argument " + Quoted(arguments.operands.front()));
    request.region = {arguments.Value("region"), arguments.Value("province"), arguments.Value("city"),
                      arguments.Value("county")};
    if (const std::string refusal = RegionRequestRefusal(request.region); !refusal.empty())
        return fail(refusal);

    const std::string length = arguments.Value("length").value_or("18");
    if (length != "15" && length != "18")
        return fail("--length is 15 or 18, not " + Quoted(length));
    request.fifteenDigits = length == "15";
    if (!ParseBirthRange(arguments.Value("birth"), request.fifteenDigits, request.birth, Quoted, error) ||
        !NarrowToAges(arguments.Value("age"), arguments.Value("on"), arguments.Value("birth"), request.fifteenDigits,
                      request.birth, Quoted, error))
        return false;
    if (const auto sex = arguments.Value("sex")) {
        const std::optional<SexChoice> chosen = ParseSexChoice(*sex);
        if (!chosen)
            return fail("--sex is 男 or 女 (or M or F), not " + Quoted(*sex));
        request.sex = *chosen;
    }

    if (const auto countText = arguments.Value("count")) {
        request.count = ParseUnsigned(*countText, 1, MaxGenerateCount);
        if (!request.count)
            return fail("--count is a whole number from 1 to 1000000000");
    }
    request.choice = arguments.Has("all")      ? DrawChoice::All
                     : arguments.Has("unique") ? DrawChoice::Unique
                                               : DrawChoice::Draw;
    if (const auto seedText = arguments.Value("seed")) {
        const auto seed = ParseUnsigned(*seedText, 0, UINT64_MAX);
        if (!seed)
            return fail("--seed is a whole number from 0 to 18446744073709551615");
        request.seed = *seed;
    } else {
        request.seed = RandomDraw::FreshSeed();
    }
    request.format = &ChosenFormat(arguments);
    if (!ReadWorkbookOptions(arguments, request.workbook, error))
        return false;
    if (request.workbook) {
        if (request.format->option)
            return fail("--" + std::string(request.format->option) +
                        " does not go with --xlsx, which writes a workbook");
        request.format = FormatNamed("csv");
    }
    return true;
}

std::size_t DayCount(const GenerateRequest& request)
{
    return static_cast<std::size_t>((request.birth.last - request.birth.first).count()) + 1;
}

// Writes the numbers of a run through one writer. A county's place is looked up with its first
// number, which is verified in full as verify would; the county's other numbers differ from it
// only in digits that verification decodes, so they take its place. Sex and birthday are the
// fields verification gives, by the same functions. The parts of the lines are made from the
// writer's layout once per county and once per sex; a line's birthday digits are put into its
// tail.
class NumberLines {
public:
    NumberLines(const RegionData& region, const CountyChoices& choices, const GenerateRequest& request,
                LineWriter& writer)
        : m_lookup([&region](std::string_view number, std::string& place) { region.index.Lookup(number, place); }),
          m_choices(choices),
          m_first(request.birth.first),
          m_fifteenDigits(request.fifteenDigits),
          m_writer(writer),
          m_layout(*writer.Prepared()),
          m_middles(choices.size()),
          m_placeKnown(choices.size(), false),
          m_dateSize(request.fifteenDigits ? 6 : 8),
          m_dateDigits(DayCount(request) * m_dateSize, '\0'),
          m_tails{MakeTailPattern(0), MakeTailPattern(1)}
    {
    }

    void Write(uint64_t county, uint64_t day, int sequence)
    {
        char* const dateDigits = &m_dateDigits[day * m_dateSize];
        if (dateDigits[0] == '\0')
            DateDigits(day).copy(dateDigits, m_dateSize);
        char digits[18];
        const std::string_view number(
            digits, AssembleNumberInto(digits, m_choices.CodeAt(county), std::string_view(dateDigits, m_dateSize),
                                       sequence));
        if (!m_placeKnown[county]) {
            VerifyNumber(number, m_lookup, m_result);
            m_placeKnown[county] = m_result.valid();
            if (!m_result.valid()) {
                m_allValid = false;
                ReportError("generate", "the region data gave a number that does not verify: " + Quoted(number));
                m_writer.WriteVerdict(number, m_result);
                return;
            }
            m_layout.placeFragment(m_middles[county], m_result.fields.place);
        }
        const TailPattern& pattern = m_tails[sequence % 2];
        if (!pattern.usable) {
            std::string birthday;
            WriteBirthdayText(number, birthday);
            m_writer.WriteValidParts(m_layout.lineStart, number, m_middles[county],
                                     Tail(SexText(SexCharOf(number)), birthday));
            return;
        }
        char tail[TailSize];
        std::memcpy(tail, pattern.text.data(), pattern.text.size());
        for (std::size_t i = 0; i < m_dateSize; ++i)
            tail[pattern.digitAt[i]] = dateDigits[i];
        m_writer.WriteValidParts(m_layout.lineStart, number, m_middles[county], std::string_view(tail, pattern.text.size()));
    }

    bool allValid() const { return m_allValid; }

private:
    // The tail of the lines of one sex (sex and birthday, some 20-50 bytes in every format),
    // made once with a birthday of letters in place of the date digits, and where each digit
    // goes. Every format copies the birthday as it is; if one did not, the letters would not be
    // found once each, and the tails are made line by line.
    static constexpr std::size_t TailSize = 128;
    struct TailPattern {
        std::string text;
        std::array<std::size_t, 8> digitAt{};
        bool usable = false;
    };

    // What follows the place on a valid line: the sex and the birthday in the writer's layout.
    std::string Tail(std::string_view sex, std::string_view birthday) const
    {
        return std::string(sex).append(m_layout.afterSex).append(birthday).append(m_layout.lineEnd);
    }

    TailPattern MakeTailPattern(int sexDigit) const
    {
        static constexpr char Letters[] = "ABCDEFGH";
        char number[18];
        AssembleNumberInto(number, "000000", std::string_view(Letters, m_dateSize), sexDigit);
        std::string birthday;
        WriteBirthdayText(std::string_view(number, m_fifteenDigits ? 15 : 18), birthday);
        TailPattern pattern;
        pattern.text = Tail(SexText(static_cast<char>('0' + sexDigit)), birthday);
        pattern.usable = pattern.text.size() <= TailSize;
        for (std::size_t i = 0; i < m_dateSize; ++i) {
            const std::size_t at = pattern.text.find(Letters[i]);
            pattern.usable = pattern.usable && at != std::string::npos &&
                             pattern.text.find(Letters[i], at + 1) == std::string::npos;
            pattern.digitAt[i] = at;
        }
        return pattern;
    }

    std::string DateDigits(uint64_t day) const
    {
        const std::chrono::year_month_day date{m_first + std::chrono::days(static_cast<long>(day))};
        char digits[18];
        AssembleNumberInto(digits, "000000", static_cast<int>(date.year()),
                           static_cast<int>(static_cast<unsigned>(date.month())),
                           static_cast<int>(static_cast<unsigned>(date.day())), 0, m_fifteenDigits);
        return std::string(digits + 6, m_fifteenDigits ? 6 : 8);
    }

    PlaceLookup m_lookup;
    const CountyChoices& m_choices;
    std::chrono::sys_days m_first;
    bool m_fifteenDigits;
    LineWriter& m_writer;
    const PreparedLayout& m_layout;   // of the writer's valid lines
    std::vector<std::string> m_middles;   // by county
    std::vector<bool> m_placeKnown;
    VerifyResult m_result;
    // The date digits of each day (YYYYMMDD, or YYMMDD for 15 digits) in one flat array, made
    // the first time the day is drawn (NUL until then): eight bytes a day keep it in the cache.
    std::size_t m_dateSize;
    std::string m_dateDigits;
    TailPattern m_tails[2];   // of an even and an odd sequence
    bool m_allValid = true;
};

class GenerateCommand : public Command {
public:
    // Without --count, --all writes every number up to this many.
    static constexpr uint64_t AllLimit = 10'000'000;

    const char* Name() const override { return "generate"; }
    std::string Help() const override { return GenerateHelp(); }
    std::vector<OptionRule> Options() const override
    {
        return WithWorkbookOptions(WithFormatOptions({{"region", true},
                                                      {"province", true},
                                                      {"city", true},
                                                      {"county", true},
                                                      {"birth", true},
                                                      {"age", true},
                                                      {"on", true},
                                                      {"sex", true},
                                                      {"length", true},
                                                      {"count", true},
                                                      {"unique", false},
                                                      {"all", false},
                                                      {"seed", true}}));
    }

    bool Read(const ParsedArguments& arguments, std::string& error) override
    {
        return ReadRequest(arguments, m_request, error);
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        CountyChoices choices;
        std::string error;
        if (!choices.List(RegionSource{region.dir, {}}, region.index, m_request.region, Quoted, error)) {
            ReportError(Name(), error);
            return ExitUsage;
        }
        // A set of distinct numbers counts each county once; draws keep the cascade's weights.
        if (m_request.choice != DrawChoice::Draw)
            choices.KeepDistinctCodes();
        const NumberSpace space(choices.size(),
                                static_cast<uint64_t>((m_request.birth.last - m_request.birth.first).count()) + 1,
                                m_request.sex);
        uint64_t count = m_request.count.value_or(1);
        if (m_request.choice == DrawChoice::Unique && !UniqueCountRefusal(space, count).empty()) {
            ReportError(Name(), UniqueCountRefusal(space, count));
            return ExitUsage;
        }
        if (m_request.choice == DrawChoice::All) {
            if (!m_request.count && space.size() > AllLimit) {
                ReportError(Name(), "--all would write " + std::to_string(space.size()) + " numbers (" +
                                        SpaceFactors(space) + "), more than " + std::to_string(AllLimit) +
                                        ": narrow the choice or give --count");
                return ExitUsage;
            }
            count = std::min<uint64_t>(m_request.count.value_or(space.size()), space.size());
        }
        if (m_request.workbook) {
            if (count >= XlsxSheet::MaxRows) {
                ReportError(Name(), std::to_string(count) + " numbers do not fit in a workbook: a sheet holds " +
                                        std::to_string(XlsxSheet::MaxRows - 1) + " rows below its header");
                return ExitUsage;
            }
            return WriteWorkbook(Name(), *m_request.workbook, [&](OutputSink& sink, WorkbookRows&) {
                return Write(region, choices, space, count, sink);
            });
        }
        return Write(region, choices, space, count, out);
    }

private:
    // Writes the numbers of the run to out.
    ExitStatus Write(const RegionData& region, const CountyChoices& choices, const NumberSpace& space, uint64_t count,
                     OutputSink& out)
    {
        const std::unique_ptr<LineWriter> writer = m_request.format->Writer(out.buffer(), LineKind::Generation);
        writer->Begin();
        NumberLines lines(region, choices, m_request, *writer);
        DrawNumbers(space, m_request.choice, count, m_request.seed, [&](uint64_t county, uint64_t day, int sequence) {
            lines.Write(county, day, sequence);
            out.Commit();
            return !out.failed();
        });
        return lines.allValid() ? ExitOk : ExitNotValid;
    }

    GenerateRequest m_request;
};

}  // namespace

std::unique_ptr<Command> MakeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

}  // namespace velmora
