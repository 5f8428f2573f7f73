/*
 * Turns verdicts into output lines appended to the caller's string, as tab-separated fields or
 * JSON. Write sends an invalid result to WriteFailure and a valid one to the writer of the chosen
 * form; WriteFailure makes the same choice of form and can be called directly. The
 * AppendRegionNote functions add the optional region note at the end of a valid line. Places and
 * rejected numbers pass through the escaping helpers.
 */
#include "ResultWriter.h"

#include <cstdio>

#include "Escape.h"
#include "velmora/region/ResidencePermits.h"

namespace velmora {

namespace {

// Dividing by 100 drops the month: 198012 gives 1980.
void AppendYear(std::string& out, int32_t revision) { out.append(std::to_string(revision / 100)); }

// "YYYY-MM", quoted, of a revision YYYYMM.
void AppendQuotedMonth(std::string& out, int32_t revision)
{
    char text[32];
    // 200903 splits into 2009 and 3, and the padding makes it "2009-03".
    std::snprintf(text, sizeof text, "\"%04d-%02d\"", revision / 100, revision % 100);
    out.append(text);
}

const char* StatusName(RegionStatus status)
{
    switch (status) {
    case RegionStatus::Current: return "current";
    case RegionStatus::Former: return "former";
    case RegionStatus::Permit: return "permit";
    // Unknown leaves the switch to share the return below with any value outside the enumerators.
    case RegionStatus::Unknown: break;
    }
    return "unknown";
}

}  // namespace

void AppendRegionNoteTsv(std::string& out, const RegionNote& note)
{
    // A former code without spans adds nothing, like a current one; the test also guards front()
    // and back().
    if (note.status == RegionStatus::Permit) {
        out.append(ResidencePermitKind);
    } else if (note.status == RegionStatus::Former && !note.spans.empty()) {
        out.append("former ");
        // Relies on spans running oldest first: 198012 at the front and 200903 at the back give
        // "former 1980–2009".
        AppendYear(out, note.spans.front().first);
        out.append("–");
        AppendYear(out, note.spans.back().last);
    }
}

void AppendRegionNoteJson(std::string& out, const RegionNote& note)
{
    // The leading comma requires an open object with a field already in it.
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
        // Comparing addresses finds the first element, so span must stay a reference; a copy would
        // put a comma before the first name.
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
    if (!result.valid())
        WriteFailure(number, {result.message, result.reason, result.expectedCheck});
    else if (m_json)
        WriteValidJson(number, result.fields, note);
    else
        WriteValidTsv(number, result.fields, note);
}

void ResultWriter::WriteFailure(std::string_view number, const Verdict& verdict)
{
    if (m_json)
        WriteFailureJson(number, verdict);
    else
        WriteFailureTsv(number, verdict);
}

// A valid number is ASCII digits (and X), and its sex and birthday are made of those digits and
// fixed words: only the place, read from the region files, can hold bytes that need escaping.

void ResultWriter::WriteValidTsv(std::string_view number, const ResultFields& fields, const RegionNote* note)
{
    std::string& out = m_out;
    out.append(number).append("\tvalid\t");
    AppendTsvField(out, fields.place);
    out.append("\t").append(fields.sex).append("\t").append(fields.birthday);
    // A note adds its tab even when its text is empty, so a current code still gets a sixth field.
    if (note) {
        out.push_back('\t');
        AppendRegionNoteTsv(out, *note);
    }
    out.push_back('\n');
}

void ResultWriter::WriteFailureTsv(std::string_view number, const Verdict& verdict)
{
    std::string& out = m_out;
    // A rejected number need not be plain digits, so unlike a valid one it is escaped.
    AppendTsvField(out, number);
    out.append("\tinvalid\t");
    out.append(verdict.message);
    out.push_back('\t');
    out.append(VerifyReasonName(verdict.reason));
    out.push_back('\t');
    // The tab before this is already written, so without a check character the fifth field is
    // empty rather than absent.
    if (verdict.reason == VerifyReason::CheckChar && verdict.expectedCheck != '\0')
        out.push_back(verdict.expectedCheck);
    out.push_back('\n');
}

namespace {

// Starts with a comma, so it cannot write an object's first field; value is escaped but name is
// written raw.
void AppendJsonField(std::string& out, const char* name, std::string_view value)
{
    out.append(",\"").append(name).append("\":\"");
    AppendJsonString(out, value);
    out.push_back('"');
}

}  // namespace

void ResultWriter::WriteValidJson(std::string_view number, const ResultFields& fields, const RegionNote* note)
{
    std::string& out = m_out;
    out.append("{\"number\":\"").append(number).append("\",\"verdict\":\"valid\"");
    AppendJsonField(out, "place", fields.place);
    out.append(",\"sex\":\"").append(fields.sex).append("\",\"birthday\":\"");
    out.append(fields.birthday).append("\"");
    if (note)
        AppendRegionNoteJson(out, *note);
    out.append("}\n");
}

void ResultWriter::WriteFailureJson(std::string_view number, const Verdict& verdict)
{
    std::string& out = m_out;
    out.append("{\"number\":\"");
    AppendJsonString(out, number);
    out.push_back('"');
    AppendJsonField(out, "verdict", "invalid");
    AppendJsonField(out, "message", verdict.message);
    AppendJsonField(out, "reason", VerifyReasonName(verdict.reason));
    // expectedCheck is a lone char without a terminator, hence the view of length 1; with no
    // character to offer, the field is left out.
    if (verdict.reason == VerifyReason::CheckChar && verdict.expectedCheck != '\0')
        AppendJsonField(out, "expected", std::string_view(&verdict.expectedCheck, 1));
    out.append("}\n");
}

}  // namespace velmora
