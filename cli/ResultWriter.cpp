#include "ResultWriter.h"

#include <cstdio>

#include "Escape.h"
#include "region/ResidencePermits.h"

namespace velmora {

namespace {

void AppendYear(std::string& out, int32_t revision) { out.append(std::to_string(revision / 100)); }

// "YYYY-MM", quoted, of a revision YYYYMM.
void AppendQuotedMonth(std::string& out, int32_t revision)
{
    char text[32];
    std::snprintf(text, sizeof text, "\"%04d-%02d\"", revision / 100, revision % 100);
    out.append(text);
}

const char* StatusName(RegionStatus status)
{
    switch (status) {
    case RegionStatus::Current: return "current";
    case RegionStatus::Former: return "former";
    case RegionStatus::Permit: return "permit";
    case RegionStatus::Unknown: break;
    }
    return "unknown";
}

}  // namespace

void AppendRegionNoteTsv(std::string& out, const RegionNote& note)
{
    if (note.status == RegionStatus::Permit) {
        out.append(ResidencePermitKind);
    } else if (note.status == RegionStatus::Former && !note.spans.empty()) {
        out.append("former ");
        AppendYear(out, note.spans.front().first);
        out.append("–");
        AppendYear(out, note.spans.back().last);
    }
}

void AppendRegionNoteJson(std::string& out, const RegionNote& note)
{
    out.append(",\"region\":\"").append(StatusName(note.status)).append("\"");
    if (note.status == RegionStatus::Permit)
        out.append(",\"document\":\"").append(ResidencePermitKind).append("\"");
    if (note.status != RegionStatus::Former || note.spans.empty())
        return;
    out.append(",\"first\":");
    AppendQuotedMonth(out, note.spans.front().first);
    out.append(",\"last\":");
    AppendQuotedMonth(out, note.spans.back().last);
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

void ResultWriter::Write(std::string_view number, const VerifyResult& result, const RegionNote* note)
{
    if (m_json)
        WriteJson(number, result, note);
    else
        WriteTsv(number, result, note);
}

// A valid number is ASCII digits (and X), and its sex and birthday are made of those digits and
// fixed words: only the place, read from the region files, can hold bytes that need escaping.

void ResultWriter::WriteTsv(std::string_view number, const VerifyResult& result, const RegionNote* note)
{
    std::string& out = m_out;
    if (result.valid()) {
        out.append(number).append("\tvalid\t");
        AppendTsvField(out, result.fields.place);
        out.append("\t").append(result.fields.sex).append("\t").append(result.fields.birthday);
        if (note) {
            out.push_back('\t');
            AppendRegionNoteTsv(out, *note);
        }
    } else {
        AppendTsvField(out, number);
        out.append("\tinvalid\t");
        out.append(result.message);
        out.push_back('\t');
        out.append(VerifyReasonName(result.reason));
        out.push_back('\t');
        if (result.reason == VerifyReason::CheckChar && result.expectedCheck != '\0')
            out.push_back(result.expectedCheck);
    }
    out.push_back('\n');
}

void ResultWriter::WriteJson(std::string_view number, const VerifyResult& result, const RegionNote* note)
{
    std::string& out = m_out;
    const auto field = [&](const char* name, std::string_view value) {
        out.append(",\"").append(name).append("\":\"");
        AppendJsonString(out, value);
        out.push_back('"');
    };
    out.append("{\"number\":\"");
    if (result.valid()) {
        out.append(number).append("\",\"verdict\":\"valid\"");
        field("place", result.fields.place);
        out.append(",\"sex\":\"").append(result.fields.sex).append("\",\"birthday\":\"");
        out.append(result.fields.birthday).append("\"");
        if (note)
            AppendRegionNoteJson(out, *note);
    } else {
        AppendJsonString(out, number);
        out.push_back('"');
        field("verdict", "invalid");
        field("message", result.message);
        field("reason", VerifyReasonName(result.reason));
        if (result.reason == VerifyReason::CheckChar && result.expectedCheck != '\0')
            field("expected", std::string_view(&result.expectedCheck, 1));
    }
    out.append("}\n");
}

}  // namespace velmora
