// The region history: its table parsed from any bytes, and lookups of any text in the real
// table and in a parsed one, never a crash; spans of a code come oldest first, each successor
// six digits.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "velmora/region/RegionHistory.h"

using namespace velmora;

namespace {

void CheckSpans(const RegionHistory& history, std::string_view text)
{
    const std::span<const RegionSpan> spans = history.Spans(text);
    for (std::size_t i = 0; i < spans.size(); ++i) {
        fuzz::Expect(spans[i].first <= spans[i].last, "a span that ends before it begins");
        fuzz::Expect(i == 0 || spans[i - 1].last <= spans[i].first, "spans out of order");
        SpanPlace(spans[i]);
        ForEachSuccessor(spans[i], [](std::string_view code) {
            fuzz::Expect(code.size() == 6 && code.find_first_not_of("0123456789") == std::string_view::npos,
                         "a successor that is not six digits");
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    static const RegionHistory& real = *[] {
        auto* history = new RegionHistory;
        std::string error;
        fuzz::Expect(history->Load(RegionHistoryFileBeside(fuzz::SourceRegionDir()), error), error);
        return history;
    }();
    const std::string_view data(reinterpret_cast<const char*>(bytes), size);
    CheckSpans(real, data);

    RegionHistory parsed;
    std::string error;
    if (!parsed.Parse(std::string(data), error)) {
        fuzz::Expect(!error.empty(), "a refusal without a message");
        return 0;
    }
    for (const std::string& code : parsed.Codes()) {
        fuzz::Expect(!parsed.Spans(code).empty(), "a code of the table without spans");
        CheckSpans(parsed, code);
    }
    CheckSpans(parsed, data);
    return 0;
}
