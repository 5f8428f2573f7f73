// The successors of a former code as the TSV and JSON writers lay them out. A file of their
// own, away from the writers' prepared layouts, which the bulk path runs for every line.
#include "Escape.h"
#include "LineWriter.h"

namespace velmora {

namespace {

// Calls f(code, place) for each successor of a former code's note.
template <typename F>
void ForEachSuccessorPlace(const RegionNote& note, F&& f)
{
    if (note.status != RegionStatus::Former || note.spans.empty() || !note.rules)
        return;
    std::string place;
    ForEachSuccessor(note.spans.back(), [&](std::string_view code) {
        note.rules->SuccessorPlace(code, place);
        f(code, place);
    });
}

}  // namespace

void AppendTsvSuccessors(std::string& out, const RegionNote& note)
{
    bool first = true;
    ForEachSuccessorPlace(note, [&](std::string_view code, const std::string& place) {
        if (!first)
            out.append("; ");
        first = false;
        out.append(code).push_back(' ');
        AppendTsvField(out, place);
    });
}

void AppendJsonSuccessors(std::string& out, const RegionNote& note)
{
    const std::size_t start = out.size();
    ForEachSuccessorPlace(note, [&](std::string_view code, const std::string& place) {
        out.append(out.size() == start ? ",\"successors\":[" : ",");
        out.append("{\"code\":\"").append(code).append("\",\"place\":\"");
        AppendJsonString(out, place);
        out.append("\"}");
    });
    if (out.size() != start)
        out.push_back(']');
}

}  // namespace velmora
