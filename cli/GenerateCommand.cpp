// idcard generate: numbers assembled as the dialog's Generate does, from given or drawn parts.
#include <chrono>

#include "BirthRange.h"
#include "Commands.h"
#include "CountyChoices.h"
#include "Diagnostics.h"
#include "Help.h"
#include "ResultWriter.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/idnumber/RandomDraw.h"

namespace velmora {

namespace {

enum class Sex { Any, Male, Female };

struct GenerateRequest {
    RegionRequest region;
    BirthRange birth;
    Sex sex = Sex::Any;
    bool fifteenDigits = false;
    unsigned long long count = 1;
    uint64_t seed = 0;
    bool json = false;
};

bool ParseSex(const std::optional<std::string>& text, Sex& sex)
{
    if (!text)
        sex = Sex::Any;
    else if (*text == "男" || *text == "M" || *text == "m")
        sex = Sex::Male;
    else if (*text == "女" || *text == "F" || *text == "f")
        sex = Sex::Female;
    else
        return false;
    return true;
}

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
    const RegionRequest& region = request.region;
    if (region.region && (region.province || region.city || region.county))
        return fail("--region names the county alone: give it without --province, --city or --county");
    if ((region.city || region.county) && !region.province)
        return fail("--city and --county need --province");

    const std::string length = arguments.Value("length").value_or("18");
    if (length != "15" && length != "18")
        return fail("--length is 15 or 18, not " + Quoted(length));
    request.fifteenDigits = length == "15";
    if (!ParseBirthRange(arguments.Value("birth"), request.fifteenDigits, request.birth, error))
        return false;
    if (!ParseSex(arguments.Value("sex"), request.sex))
        return fail("--sex is 男 or 女 (or M or F), not " + Quoted(*arguments.Value("sex")));

    const auto count = ParseUnsigned(arguments.Value("count").value_or("1"), 1, 1'000'000'000);
    if (!count)
        return fail("--count is a whole number from 1 to 1000000000");
    request.count = *count;
    if (const auto seedText = arguments.Value("seed")) {
        const auto seed = ParseUnsigned(*seedText, 0, UINT64_MAX);
        if (!seed)
            return fail("--seed is a whole number from 0 to 18446744073709551615");
        request.seed = *seed;
    } else {
        request.seed = RandomDraw::FreshSeed();
    }
    request.json = arguments.Has("json");
    return true;
}

// 100-999; odd for a man, even for a woman, as the sex digit tells.
int DrawSequence(RandomDraw& draw, Sex sex)
{
    if (sex == Sex::Any)
        return 100 + static_cast<int>(draw.Below(900));
    return (sex == Sex::Male ? 101 : 100) + 2 * static_cast<int>(draw.Below(450));
}

// A number from a drawn county, birth date and sequence, assembled as the dialog's Generate does.
std::string DrawNumber(RandomDraw& draw, const CountyChoices& choices, const GenerateRequest& request)
{
    const std::string code = choices.CodeAt(draw.Below(choices.size()));
    const auto span = static_cast<uint64_t>((request.birth.last - request.birth.first).count()) + 1;
    const std::chrono::year_month_day date{request.birth.first + std::chrono::days(draw.Below(span))};
    const int sequence = DrawSequence(draw, request.sex);
    return AssembleNumber(code, static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                          static_cast<int>(static_cast<unsigned>(date.day())), sequence,
                          request.fifteenDigits ? 15 : 18);
}

class GenerateCommand : public Command {
public:
    const char* Name() const override { return "generate"; }
    const char* Help() const override { return GenerateHelp; }
    std::vector<OptionRule> Options() const override
    {
        return {{"region", true}, {"province", true}, {"city", true}, {"county", true}, {"birth", true},
                {"sex", true},    {"length", true},   {"count", true}, {"seed", true},  {"json", false}};
    }

    bool Read(const ParsedArguments& arguments, std::string& error) override
    {
        return ReadRequest(arguments, m_request, error);
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        CountyChoices choices;
        std::string error;
        if (!choices.List(region.dir, m_request.region, error)) {
            ReportError(Name(), error);
            return ExitUsage;
        }
        ResultWriter writer(out.buffer(), m_request.json);
        const PlaceLookup lookup = [&region](std::string_view number, std::string& place) {
            region.index.Lookup(number, place);
        };
        RandomDraw draw(m_request.seed);
        VerifyResult result;
        bool allValid = true;
        for (unsigned long long i = 0; i < m_request.count && !out.failed(); ++i) {
            const std::string number = DrawNumber(draw, choices, m_request);
            // Printed as verify prints it; a number that fails says so.
            VerifyNumber(number, lookup, result);
            writer.Write(number, result);
            out.Commit();
            if (!result.valid()) {
                allValid = false;
                ReportError(Name(), "the region data gave a number that does not verify: " + Quoted(number));
            }
        }
        return allValid ? ExitOk : ExitNotValid;
    }

private:
    GenerateRequest m_request;
};

}  // namespace

std::unique_ptr<Command> MakeGenerateCommand() { return std::make_unique<GenerateCommand>(); }

}  // namespace velmora
