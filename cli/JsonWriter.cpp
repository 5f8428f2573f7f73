// JSON Lines: one object per line, with the field names LineWriter.h gives the fields.
#include <cstdio>

#include "Escape.h"
#include "LineWriter.h"

namespace velmora {

namespace {

// "YYYY-MM", quoted, of a revision YYYYMM.
void AppendQuotedMonth(std::string& out, int32_t revision)
{
    char text[32];
    std::snprintf(text, sizeof text, "\"%04d-%02d\"", revision / 100, revision % 100);
    out.append(text);
}

void AppendField(std::string& out, const char* name, std::string_view value)
{
    out.append(",\"").append(name).append("\":\"");
    AppendJsonString(out, value);
    out.push_back('"');
}

const char* StatusName(const RegionNote& note)
{
    switch (note.status) {
    case RegionStatus::Current: return "current";
    case RegionStatus::Former: return "former";
    case RegionStatus::Document: return note.document ? note.document->status : "document";
    case RegionStatus::Unknown: break;
    }
    return "unknown";
}

// The note as fields, each after a comma: "region" (current, former, or the status of a
// document kind such as permit); for a former code "first" and "last" (YYYY-MM), when it
// had several spans "names": one {"name","place","first","last"} per span, and when the
// codes its area went to are known "successors": one {"code","place"} per code, placed as
// today; for a document kind's code "document", the name of the document.
void AppendRegionNote(std::string& out, const RegionNote& note)
{
    out.append(",\"region\":\"").append(StatusName(note)).append("\"");
    if (note.status == RegionStatus::Document && note.document)
        out.append(",\"document\":\"").append(note.document->printedKind).append("\"");
    if (note.status != RegionStatus::Former || note.spans.empty())
        return;
    out.append(",\"first\":");
    AppendQuotedMonth(out, note.spans.front().first);
    out.append(",\"last\":");
    AppendQuotedMonth(out, note.spans.back().last);
    AppendJsonSuccessors(out, note);
    if (note.spans.size() < 2)
        return;
    out.append(",\"names\":[");
    for (const RegionSpan& span : note.spans) {
        if (&span != &note.spans.front())
            out.push_back(',');
        out.append("{\"name\":\"");
        AppendJsonString(out, span.name);
        out.append("\",\"place\":\"");
        AppendJsonString(out, SpanPlace(span));
        out.append("\",\"first\":");
        AppendQuotedMonth(out, span.first);
        out.append(",\"last\":");
        AppendQuotedMonth(out, span.last);
        out.push_back('}');
    }
    out.push_back(']');
}

// "number" as read, and "normalized" after it when asked for.
void AppendNumberFields(std::string& out, std::string_view number, const AnswerExtras* extras)
{
    out.append("{\"number\":\"");
    AppendJsonString(out, number);
    out.push_back('"');
    if (extras && extras->normalize)
        AppendField(out, "normalized", extras->normalized);
}

// "age" when asked for: whole years, or null when there is no age.
void AppendAgeField(std::string& out, const AnswerExtras* extras)
{
    if (!extras || !extras->age)
        return;
    out.append(",\"age\":").append(extras->years ? std::to_string(*extras->years) : "null");
}

const PreparedLayout JsonLayout{
    "{\"number\":\"",
    [](std::string& out, std::string_view place) {
        out.append("\",\"verdict\":\"valid\",\"place\":\"");
        AppendJsonString(out, place);
        out.append("\",\"sex\":\"");
    },
    "\",\"birthday\":\"", "\"}\n", "\",\"region\":\"current\"}\n"};

class JsonWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    const PreparedLayout* Prepared() const override { return &JsonLayout; }

    // Region codes are ASCII digits: they need no escaping.
    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        const AnswerExtras* extras = Extras();
        AppendNumberFields(m_out, number, extras);
        m_out.append(",\"verdict\":\"valid\"");
        AppendField(m_out, "place", fields.place);
        m_out.append(",\"sex\":\"").append(fields.sex).append("\",\"birthday\":\"");
        m_out.append(fields.birthday).append("\"");
        AppendAgeField(m_out, extras);
        if (note)
            AppendRegionNote(m_out, *note);
        m_out.append("}\n");
    }

    // The message and the reason are the program's own words, with nothing to escape.
    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        AppendNumberFields(m_out, number, extras);
        m_out.append(",\"verdict\":\"invalid\",\"message\":\"").append(verdict.message ? verdict.message : "");
        m_out.append("\",\"reason\":\"").append(VerifyReasonName(verdict.reason)).push_back('"');
        if (verdict.reason == VerifyReason::CheckChar && verdict.expectedCheck != '\0')
            AppendField(m_out, "expected", std::string_view(&verdict.expectedCheck, 1));
        AppendAgeField(m_out, extras);
        m_out.append("}\n");
    }

    void Found(std::string_view code, std::string_view place, const RegionNote* note) override
    {
        m_out.append("{\"code\":\"").append(code).push_back('"');
        AppendField(m_out, "place", place);
        if (note)
            AppendRegionNote(m_out, *note);
        m_out.append("}\n");
    }

    void NotFound(std::string_view code) override
    {
        m_out.append("{\"code\":\"").append(code).append("\",\"found\":false}\n");
    }

    void Converted(std::string_view number, std::string_view converted) override
    {
        AppendNumberFields(m_out, number, Extras());
        m_out.append(",\"verdict\":\"converted\",\"converted\":\"");
        m_out.append(converted).append("\"}\n");
    }

    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        AppendNumberFields(m_out, number, Extras());
        m_out.append(",\"verdict\":\"refused\"");
        AppendField(m_out, "message", message);
        AppendField(m_out, "reason", reason);
        m_out.append("}\n");
    }
};

}  // namespace

// Every kind of line names its own fields: the writer need not know which it writes.
std::unique_ptr<LineWriter> MakeJsonWriter(std::string& out, LineKind) { return std::make_unique<JsonWriter>(out); }

}  // namespace velmora
