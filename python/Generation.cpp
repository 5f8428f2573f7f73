#include "Generation.h"

#include <chrono>
#include <stdexcept>

#include "Functions.h"
#include "velmora/generate/BirthRange.h"
#include "velmora/generate/NumberAssembly.h"
#include "velmora/generate/NumberDraw.h"

namespace velmora::python {

namespace {

// A Python exception shows any text as it is.
std::string Quote(std::string_view text) { return "'" + std::string(text) + "'"; }

std::optional<std::string_view> BuiltInRegionText(const std::string& provinceName)
{
    const std::string fileName = provinceName + ".kov";
    for (const functions::EmbeddedFile& file : functions::EmbeddedRegionFiles())
        if (file.name == fileName)
            return file.bytes;
    return std::nullopt;
}

void Refuse(const std::string& message) { throw std::invalid_argument(message); }

}  // namespace

std::vector<std::string> GenerateNumbers(const GenerateRequest& request)
{
    if (request.count < 1 || request.count > MaxGenerateCount)
        Refuse("--count is a whole number from 1 to " + std::to_string(MaxGenerateCount));
    if (const std::string refusal = RegionRequestRefusal(request.region); !refusal.empty())
        Refuse(refusal);
    std::string error;
    BirthRange birth;
    if (!ParseBirthRange(request.birth, request.fifteenDigits, birth, Quote, error) ||
        !NarrowToAges(request.ages, request.on, request.birth, request.fifteenDigits, birth, Quote, error))
        Refuse(error);
    SexChoice sex = SexChoice::Any;
    if (request.sex) {
        const std::optional<SexChoice> chosen = ParseSexChoice(*request.sex);
        if (!chosen)
            Refuse("--sex is 男 or 女 (or M or F), not " + Quote(*request.sex));
        sex = *chosen;
    }
    CountyChoices choices;
    if (!choices.List(RegionSource{{}, BuiltInRegionText}, functions::DefaultRules().index(), request.region, Quote,
                      error))
        Refuse(error);
    const DrawChoice choice = request.unique ? DrawChoice::Unique : DrawChoice::Draw;
    if (choice == DrawChoice::Unique)
        choices.KeepDistinctCodes();
    const NumberSpace space(choices.size(), static_cast<uint64_t>((birth.last - birth.first).count()) + 1, sex);
    if (choice == DrawChoice::Unique && !UniqueCountRefusal(space, request.count).empty())
        Refuse(UniqueCountRefusal(space, request.count));

    std::vector<std::string> numbers;
    numbers.reserve(request.count);
    DrawNumbers(space, choice, request.count, request.seed.value_or(RandomDraw::FreshSeed()),
                [&](uint64_t county, uint64_t day, int sequence) {
                    const std::chrono::year_month_day date{birth.first + std::chrono::days(static_cast<long>(day))};
                    char digits[18];
                    const std::size_t length = AssembleNumberInto(
                        digits, choices.CodeAt(county), static_cast<int>(date.year()),
                        static_cast<int>(static_cast<unsigned>(date.month())),
                        static_cast<int>(static_cast<unsigned>(date.day())), sequence, request.fifteenDigits);
                    numbers.emplace_back(digits, length);
                    return true;
                });
    return numbers;
}

}  // namespace velmora::python
