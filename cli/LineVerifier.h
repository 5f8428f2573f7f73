#pragma once
// The verdict on typed texts, one after another, written as result lines.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "AnswerOptions.h"
#include "LineWriter.h"
#include "OutputFormat.h"
#include "PlaceFragments.h"
#include "velmora/validate/RegionPresence.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora {

// How a run of verify answers.
struct VerifyOptions {
    const OutputFormat* format = nullptr;   // the chosen one, never nullptr once read
    bool invalidOnly = false;
    bool widened = false;   // valid lines carry the region note of the widened rules
    AnswerOptions answers;
    std::size_t threads = 0;   // of a bulk run: 0 for every usable core
    // Makes the writer instead of format, when given (the answer columns of a table's rows).
    std::function<std::unique_ptr<LineWriter>(std::string& out)> makeWriter;
};

class LineVerifier {
public:
    // The verifiers of the threads of one run share the place fragments of the first: pass
    // its fragments().
    LineVerifier(const RegionRules& rules, const VerifyOptions& options,
                 std::shared_ptr<PlaceFragments> fragments = nullptr);
    LineVerifier(const LineVerifier&) = delete;
    LineVerifier& operator=(const LineVerifier&) = delete;

    // The dialog's verdict on the text; its line goes to out() unless only failures are wanted
    // and it passed.
    void Verify(std::string_view typed);
    // A line too long to verify: the dialog's length message, shown with its first bytes.
    void RejectOverlong(std::string_view firstBytes);

    std::string& out() { return m_out; }
    // Writes what the format puts before the first line (a header), once per run.
    void Begin() { m_writer->Begin(); }
    // Whether valid lines take the bulk path (laid out from places prepared once per code).
    bool plain() const { return m_layout != nullptr; }
    const std::shared_ptr<PlaceFragments>& fragments() const { return m_fragments; }
    bool anyInvalid() const { return m_anyInvalid; }

private:
    // The text that is judged: the typed one, or its normalized form when asked for.
    std::string_view Judged(std::string_view typed);
    // Verify without extras or mask: a valid line is laid out by m_layout straight into the
    // output. Under widened region rules only a code of the current data that no document kind
    // claims is answered here. Gives false when the general path must answer the line.
    bool VerifyPlain(std::string_view typed);
    void AppendPlainValid(std::string_view number, std::string_view fragment);
    void Report(std::string_view shown);
    // The whole verdict with its fields, written unless only failures are wanted and it passed.
    void VerifyFully(std::string_view typed, std::string_view judged);

    const RegionRules& m_rules;
    RegionNote m_note;
    bool m_widened;
    // Document kinds are accepted: their failures need the kind's reading.
    bool m_kinds;
    // A kind of its own form is accepted: a text of the wrong length for the resident form may
    // be its number.
    bool m_ownForms;
    // Only failures are shown: the verdict alone, without the fields.
    std::optional<RegionPresence> m_presence;
    std::string m_out;
    std::unique_ptr<LineWriter> m_writer;
    // The plain path, when the run allows it.
    const PreparedLayout* m_layout = nullptr;
    std::string_view m_lineEnd;
    std::shared_ptr<PlaceFragments> m_fragments;
    bool m_invalidOnly;
    bool m_anyInvalid = false;
    RulesResult m_result;
    std::string m_shown;
    const AnswerOptions m_answers;
    AnswerExtras m_extras;
    std::string m_normalized;
    std::string m_plausibleMessage;
};

}  // namespace velmora
