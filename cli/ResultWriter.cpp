#include "ResultWriter.h"

#include "Escape.h"

namespace velmora {

void ResultWriter::Write(std::string_view number, const VerifyResult& result)
{
    if (m_json)
        WriteJson(number, result);
    else
        WriteTsv(number, result);
}

// A valid number is ASCII digits (and X), and its sex and birthday are made of those digits and
// fixed words: only the place, read from the region files, can hold bytes that need escaping.

void ResultWriter::WriteTsv(std::string_view number, const VerifyResult& result)
{
    std::string& out = m_out;
    if (result.valid()) {
        out.append(number).append("\tvalid\t");
        AppendTsvField(out, result.fields.place);
        out.append("\t").append(result.fields.sex).append("\t").append(result.fields.birthday);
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

void ResultWriter::WriteJson(std::string_view number, const VerifyResult& result)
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
