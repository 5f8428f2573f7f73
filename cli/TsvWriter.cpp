// Tab-separated lines: the fields in the order LineWriter.h lists them, escaped with
// AppendTsvField where they may hold any bytes.
#include "Escape.h"
#include "LineWriter.h"

namespace velmora {

namespace {

void AppendYear(std::string& out, int32_t revision) { out.append(std::to_string(revision / 100)); }

}  // namespace

void AppendRegionNoteText(std::string& out, const RegionNote& note)
{
    if (note.status == RegionStatus::Document && note.document) {
        out.append(note.document->printedKind);
    } else if (note.status == RegionStatus::Former && !note.spans.empty()) {
        out.append("former ");
        AppendYear(out, note.spans.front().first);
        out.append("–");
        AppendYear(out, note.spans.back().last);
    }
}

namespace {

// The number field, and the normalized number after it when asked for. A number that passed
// the dialog's checks as read is ASCII digits (and X), with nothing to escape; only with
// --normalize may a valid number have been read in other characters.
void AppendNumberFields(std::string& out, std::string_view number, const AnswerExtras* extras, bool judgedAsRead)
{
    if (judgedAsRead && !(extras && extras->normalize))
        out.append(number);
    else
        AppendTsvField(out, number);
    if (extras && extras->normalize) {
        out.push_back('\t');
        AppendTsvField(out, extras->normalized);
    }
}

// The age field when asked for: empty when there is no age.
void AppendAgeField(std::string& out, const AnswerExtras* extras)
{
    if (!extras || !extras->age)
        return;
    out.push_back('\t');
    if (extras->years)
        out.append(std::to_string(*extras->years));
}

const PreparedLayout TsvLayout{
    "",
    [](std::string& out, std::string_view place) {
        out.append("\tvalid\t");
        AppendTsvField(out, place);
        out.push_back('\t');
    },
    "\t", "\n", "\t\t\n"};

class TsvWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    const PreparedLayout* Prepared() const override { return &TsvLayout; }

    // Sex and birthday are made of digits and fixed words: only the place, read from the region
    // files, and the number as read can hold bytes to escape. The age comes after the fixed
    // fields of both kinds of verdict line, so that it is the same field of each.
    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        const AnswerExtras* extras = Extras();
        AppendNumberFields(m_out, number, extras, true);
        m_out.append("\tvalid\t");
        AppendTsvField(m_out, fields.place);
        m_out.append("\t").append(fields.sex).append("\t").append(fields.birthday);
        AppendAgeField(m_out, extras);
        if (note) {
            m_out.push_back('\t');
            AppendRegionNoteText(m_out, *note);
            m_out.push_back('\t');
            AppendTsvSuccessors(m_out, *note);
        }
        m_out.push_back('\n');
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        AppendNumberFields(m_out, number, extras, false);
        m_out.append("\tinvalid\t");
        m_out.append(verdict.message);
        m_out.push_back('\t');
        m_out.append(VerifyReasonName(verdict.reason));
        m_out.push_back('\t');
        if (verdict.reason == VerifyReason::CheckChar && verdict.expectedCheck != '\0')
            m_out.push_back(verdict.expectedCheck);
        AppendAgeField(m_out, extras);
        m_out.push_back('\n');
    }

    // Region codes are digits: only the place needs escaping.
    void Found(std::string_view code, std::string_view place, const RegionNote* note) override
    {
        m_out.append(code).push_back('\t');
        AppendTsvField(m_out, place);
        if (note) {
            m_out.push_back('\t');
            AppendRegionNoteText(m_out, *note);
            m_out.push_back('\t');
            AppendTsvSuccessors(m_out, *note);
        }
        m_out.push_back('\n');
    }

    void NotFound(std::string_view code) override { m_out.append(code).append("\tnot found\n"); }

    void Converted(std::string_view number, std::string_view converted) override
    {
        AppendNumberFields(m_out, number, Extras(), true);
        m_out.append("\tconverted\t").append(converted).append("\n");
    }

    // The empty last field keeps the five fields of an invalid line.
    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        AppendNumberFields(m_out, number, Extras(), true);
        m_out.append("\trefused\t").append(message).append("\t").append(reason).append("\t\n");
    }
};

}  // namespace

// Every kind of line has its own fields: the writer need not know which it writes.
std::unique_ptr<LineWriter> MakeTsvWriter(std::string& out, LineKind) { return std::make_unique<TsvWriter>(out); }

}  // namespace velmora
