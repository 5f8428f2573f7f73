#pragma once
// One output line per verdict: tab-separated fields, or a JSON object per line.
//
// Tab-separated, five fields on every line:
//   valid:   number  valid    place    sex     birthday
//   invalid: number  invalid  message  reason  right check character (empty unless the reason
//            is "check character")
// Fields are escaped with AppendTsvField; the number is the text after trimming.
// JSON Lines: {"number":…,"verdict":"valid","place":…,"sex":…,"birthday":…} or
// {"number":…,"verdict":"invalid","message":…,"reason":…} with "expected":… for a wrong
// check character.
// With --history or --permits a valid line has a sixth field, RegionNote's, and its JSON
// object the fields of the note.
#include <span>
#include <string>
#include <string_view>

#include "velmora/region/RegionHistory.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora {

// What the widened region rules tell beside the place.
struct RegionNote {
    RegionStatus status = RegionStatus::Current;
    std::span<const RegionSpan> spans;   // of a former code, oldest first
};

// The note as a field: empty for a current code, "former 1980–2009" (the years of the first
// and last edition) for a former one, the kind of document for a permit.
void AppendRegionNoteTsv(std::string& out, const RegionNote& note);
// The note as JSON fields, each after a comma: "region" (current, former or permit); for a
// former code "first" and "last" (YYYY-MM) and, when it had several spans, "names": one
// {"name","place","first","last"} per span; for a permit "document".
void AppendRegionNoteJson(std::string& out, const RegionNote& note);

class ResultWriter {
public:
    ResultWriter(std::string& out, bool json) : m_out(out), m_json(json) {}

    // Appends the line; number is what is shown in the number field (the trimmed text). A
    // note is written on valid lines when given.
    void Write(std::string_view number, const VerifyResult& result, const RegionNote* note = nullptr);
    // The line of a failure, from the verdict alone.
    void WriteFailure(std::string_view number, const Verdict& verdict);

private:
    void WriteValidTsv(std::string_view number, const ResultFields& fields, const RegionNote* note);
    void WriteValidJson(std::string_view number, const ResultFields& fields, const RegionNote* note);
    void WriteFailureTsv(std::string_view number, const Verdict& verdict);
    void WriteFailureJson(std::string_view number, const Verdict& verdict);

    std::string& m_out;
    bool m_json;
};

}  // namespace velmora
