// JSON Lines: one object per line, "number" and then the fields its answer has in the order of
// the answer columns (AnswerColumns.h), named as the columns.
#include <cstdio>

#include "ColumnLines.h"
#include "Escape.h"
#include "WriterMakers.h"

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

// The note as fields, each after a comma: the region column's name (current, former, or the status of a
// document kind such as permit); for a former code "first" and "last" (YYYY-MM), when it
// had several spans "names": one {"name","place","first","last"} per span, and when the
// codes its area went to are known "successors": one {"code","place"} per code, placed as
// today; for a document kind's number "document", the name of the document, and its detail
// under the kind's name for it ("nationality": "美国").
void AppendRegionNote(std::string& out, std::string_view name, const RegionNote& note)
{
    out.append(",\"").append(name).append("\":\"").append(StatusName(note)).append("\"");
    if (note.status == RegionStatus::Document && note.document) {
        out.append(",\"document\":\"").append(note.document->printedKind).append("\"");
        if (note.document->detailName && !note.detail.empty())
            AppendField(out, note.document->detailName, note.detail);
    }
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

struct JsonFormat {
    // "number" as read.
    static void AppendNumber(std::string& out, std::string_view number, const AnswerExtras*, bool)
    {
        out.append("{\"number\":\"");
        AppendJsonString(out, number);
        out.push_back('"');
    }

    // The fields of the columns of Kind that By's answers have, present under choice, each named as
    // its column: a text, escaped where it may hold any bytes; "age" in whole years, or null when
    // there is no age; the region note in fields of its own (AppendRegionNote). A field without a
    // value is left out (a document kind's number may lack its place, sex or birthday, a failure
    // has a check character only of its rule), but the normalized number, the text judged, may be
    // empty.
    template <LineKind Kind, Carrier By>
    static void AppendFields(std::string& out, const AnswerChoice& choice, const AnswerValues& values,
                             const RegionNote* note)
    {
        ForEachColumn<Kind, By>(choice, [&]<AnswerColumn Column, Text Made>() {
            const std::string_view value = ValueOf(Column, values);
            if constexpr (Column == AnswerColumn::Age) {
                static constexpr JoinedText key{",\"", AnswerColumnName(Column), "\":"};
                out.append(key.view()).append(value.empty() ? "null" : value);
            } else if constexpr (Column == AnswerColumn::Verdict) {
                static constexpr JoinedText field{",\"", AnswerColumnName(Column), "\":\"", VerdictWord(Kind, By), "\""};
                out.append(field.view());
            } else if constexpr (Column == AnswerColumn::Region) {
                AppendRegionNote(out, AnswerColumnName(Column), *note);
            } else {
                if (Column != AnswerColumn::Normalized && value.empty())
                    return;
                static constexpr JoinedText key{",\"", AnswerColumnName(Column), "\":\""};
                out.append(key.view());
                if constexpr (Made == Text::Read)
                    AppendJsonString(out, value);
                else
                    out.append(value);
                out.push_back('"');
            }
        });
    }

    static void AppendPlace(std::string& out, std::string_view place) { AppendJsonString(out, place); }

    static constexpr std::string_view LineEnd = "}\n";
};

class JsonWriter : public ColumnLineWriter<JsonFormat> {
public:
    using ColumnLineWriter::ColumnLineWriter;

    void Found(std::string_view code, std::string_view place, const RegionNote* note) override
    {
        m_out.append("{\"code\":\"").append(code).push_back('"');
        AppendField(m_out, "place", place);
        if (note)
            AppendRegionNote(m_out, AnswerColumnName(AnswerColumn::Region), *note);
        m_out.append("}\n");
    }

    void NotFound(std::string_view code) override
    {
        m_out.append("{\"code\":\"").append(code).append("\",\"found\":false}\n");
    }
};

}  // namespace

// Every kind of line names its own fields: the writer need not know which it writes.
std::unique_ptr<LineWriter> MakeJsonWriter(std::string& out, LineKind) { return std::make_unique<JsonWriter>(out); }

}  // namespace velmora
