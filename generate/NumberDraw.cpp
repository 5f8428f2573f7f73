#include "velmora/generate/NumberDraw.h"

namespace velmora {

std::optional<SexChoice> ParseSexChoice(std::string_view text)
{
    if (text == "男" || text == "M" || text == "m")
        return SexChoice::Male;
    if (text == "女" || text == "F" || text == "f")
        return SexChoice::Female;
    return std::nullopt;
}

std::string SpaceFactors(const NumberSpace& space)
{
    const auto plural = [](uint64_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    return plural(space.counties(), "county", "counties") + " × " + plural(space.days(), "birth date", "birth dates") +
           " × " + plural(space.sequences(), "sequence", "sequences");
}

std::string UniqueCountRefusal(const NumberSpace& space, uint64_t count)
{
    if (count <= space.size())
        return {};
    return "--count " + std::to_string(count) + " asks for more distinct numbers than exist: " + SpaceFactors(space) +
           " = " + std::to_string(space.size());
}

}  // namespace velmora
