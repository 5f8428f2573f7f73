#pragma once
// The one output layer of idcard: every command writes its answers as lines through a
// LineWriter, and each output format is one LineWriter. A command never formats a line itself.
//
// The lines, in fields (their order, names and presence are the list of answer columns,
// AnswerColumns.h; how each format lays them out is its writer's business):
//   verdict, valid:      number  valid      place    sex     birthday  [region note]
//   verdict, invalid:    number  invalid    message  reason  right check character
//   lookup:              code    place  [region note],  or  code  not found
//   conversion:          number  converted  other form
//                        number  refused    message  reason
// Generation writes the verdict lines of the numbers it made. The region note is written under
// widened region rules (--history, or a document kind such as --permits): for a former code
// the editions that listed it, for a document kind's number the kind and what it read beyond
// the fields (the nationality of a foreigner's card, the form of a Taiwan number). A kind's
// number may lack fields (a Hong Kong card has no place, sex or birthday): they are empty. Some runs ask for answer
// fields beyond these (AnswerExtras: the normalized number, the holder's age) and for masked
// numbers; the writer lays the extras out, and masking happens here, before any writer sees a
// number. Each format's writer lives in a file of its own (TsvWriter.cpp, JsonWriter.cpp,
// CsvWriter.cpp, and TableColumnWriter.cpp for the answer columns appended to the rows of a
// table) and the line formats are listed in OutputFormats.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "velmora/idnumber/NumberMask.h"
#include "velmora/region/RegionHistory.h"
#include "velmora/validate/NumberConversion.h"
#include "velmora/validate/RegionRules.h"
#include "velmora/validate/Verify.h"

namespace velmora {

// What a command writes: the words of its --help, and the header of a format that has one.
enum class LineKind { Verdict, Generation, Lookup, Conversion };

// What the widened region rules tell beside the place.
struct RegionNote {
    RegionStatus status = RegionStatus::Current;
    std::span<const RegionSpan> spans;         // of a former code, oldest first
    const DocumentKind* document = nullptr;    // of a Document code
    std::string_view detail;                   // the kind's reading beyond the fields; may be empty
    const RegionRules* rules = nullptr;        // the rules that place a former code's successors
};

// The note of a number (or six-digit code) whose status the rules gave.
inline RegionNote NoteOf(const RegionRules& rules, std::string_view number, RegionStatus status)
{
    RegionNote note{status, {}, nullptr, {}, &rules};
    if (status == RegionStatus::Former)
        note.spans = rules.FormerSpans(number);
    else if (status == RegionStatus::Document)
        note.document = rules.DocumentOf(number);
    return note;
}

// The note of a verdict under the rules, which knows the kind and its detail.
inline RegionNote NoteOf(const RegionRules& rules, const RulesResult& result)
{
    RegionNote note = NoteOf(rules, result.fields.number, result.status);
    if (result.kind) {
        note.document = result.kind;
        note.detail = result.detail;
    }
    return note;
}

// The successors of a former code's note, the codes its area went to with their place today
// (SuccessorFields.cpp): as the TSV field, "code place" of each separated by "; ", and as
// the JSON field after a comma, "successors":[{"code","place"}...]. Nothing for any other note.
void AppendTsvSuccessors(std::string& out, const RegionNote& note);
void AppendJsonSuccessors(std::string& out, const RegionNote& note);

// The note as one text: empty for a current code, "former 1980–2009" (the years of the first
// and last edition) for a former one, the name of the document for a document kind's code and
// its detail after a blank. TSV and JSON give the successors of a former code beside it.
void AppendRegionNoteText(std::string& out, const RegionNote& note);

// The answer fields a run asks for beyond the verdict's; the caller fills them for each line.
struct AnswerExtras {
    bool normalize = false;        // the number as judged (normalized) follows the number read
    std::string_view normalized;
    bool age = false;              // the holder's age is a field of every verdict line
    std::optional<int> years;      // empty for an invalid number or a birth after the day asked
};

// How many characters a masked number keeps in front and at the back.
struct MaskWidths {
    std::size_t front = 0;
    std::size_t back = 0;
};

// How a format lays out a plain valid line (no extras, no mask, no note but that of a current
// code), for the bulk path that writes such lines straight into the output: lineStart, the
// number (unless the format leaves it out, as the answer columns of a table do), the place
// fragment (made once per region code by placeFragment), the sex text, afterSex, the birthday,
// lineEnd. The number of a valid line is ASCII digits and X, which no format escapes.
struct PreparedLayout {
    using MakeFragment = void (*)(std::string& out, std::string_view place);
    std::string_view lineStart;
    // Appends what follows the number up to the sex text, with the place escaped.
    MakeFragment placeFragment;
    std::string_view afterSex;
    std::string_view lineEnd;
    // lineEnd of a line that carries the note of a current code (under widened region rules).
    std::string_view currentLineEnd;
    bool withNumber = true;
};

class LineWriter {
public:
    // Lines are appended to out.
    explicit LineWriter(std::string& out) : m_out(out) {}
    virtual ~LineWriter() = default;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // The extras written with every later verdict line, read when each line is written; nullptr
    // (the default) for none. The caller keeps them alive.
    void SetExtras(const AnswerExtras* extras) { m_given = extras; }
    // From now on every number and normalized number is shown masked.
    void SetMask(MaskWidths widths) { m_mask = widths; }

    // The line of a verdict; number is what the number field shows (the trimmed text). A note
    // is written on a valid line when given.
    void WriteVerdict(std::string_view number, const VerifyResult& result, const RegionNote* note = nullptr)
    {
        if (result.valid())
            Valid(Shown(number), result.fields, note);
        else
            WriteInvalid(number, result);
    }
    // The line of a failure, from the verdict alone.
    void WriteInvalid(std::string_view number, const Verdict& verdict) { Invalid(Shown(number), verdict); }
    // The line of a conversion; shown is the typed text as verify shows it.
    void WriteConversion(std::string_view shown, const ConversionResult& result)
    {
        if (!result.verdict.valid())
            WriteInvalid(shown, result.verdict);
        else if (result.ok())
            Converted(Shown(shown), Shown(result.converted, m_shownOther));
        else
            Refused(Shown(shown), RefusalMessage(result), ConversionReasonName(result));
    }

    // Called once per run before the first line, for a format that starts with a header; the
    // others write nothing. (A run with several writers calls it on one of them.)
    virtual void Begin() {}

    // The layout of a plain valid line, when the format has one; every line laid out by it is
    // byte for byte what Valid writes without extras or mask, and without a note or with that of
    // a current code. A writer knows its kind of lines when it is made, so the layout is there
    // from the start: every format of OutputFormats has one for verdicts and generation, and
    // generation writes its lines in it.
    virtual const PreparedLayout* Prepared() const { return nullptr; }

    virtual void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) = 0;

    // Appends a line made of parts that the caller built from Prepared().
    void WriteValidParts(std::string_view head, std::string_view number, std::string_view middle,
                         std::string_view tail)
    {
        m_out.append(head).append(number).append(middle).append(tail);
    }
    // The line of a failure, from the verdict alone.
    virtual void Invalid(std::string_view number, const Verdict& verdict) = 0;
    // A place found for a region code; a note follows it when given.
    virtual void Found(std::string_view code, std::string_view place, const RegionNote* note) = 0;
    virtual void NotFound(std::string_view code) = 0;
    virtual void Converted(std::string_view number, std::string_view converted) = 0;
    virtual void Refused(std::string_view number, std::string_view message, std::string_view reason) = 0;

protected:
    // The extras of the line being written, their numbers masked when asked; nullptr for none.
    const AnswerExtras* Extras()
    {
        if (!m_given || !m_mask || !m_given->normalize)
            return m_given;
        m_shownExtras = *m_given;
        m_shownExtras.normalized = Shown(m_given->normalized, m_shownNormalized);
        return &m_shownExtras;
    }

    std::string& m_out;

private:
    std::string_view Shown(std::string_view number) { return Shown(number, m_shownNumber); }
    std::string_view Shown(std::string_view number, std::string& masked);

    const AnswerExtras* m_given = nullptr;
    std::optional<MaskWidths> m_mask;
    AnswerExtras m_shownExtras;
    std::string m_shownNumber;
    std::string m_shownNormalized;
    std::string m_shownOther;
};

inline std::string_view LineWriter::Shown(std::string_view number, std::string& masked)
{
    if (!m_mask)
        return number;
    masked = MaskNumber(number, m_mask->front, m_mask->back);
    return masked;
}

}  // namespace velmora
