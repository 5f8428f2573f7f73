#include "ResultWriter.h"

#include "Escape.h"

void ResultWriter::Write(std::string_view number, const VerifyResult& result)
{
    if (m_json)
        WriteJson(number, result);
    else
        WriteTsv(number, result);
}

void ResultWriter::WriteTsv(std::string_view number, const VerifyResult& result)
{
    std::string& out = m_out;
    AppendTsvField(out, number);
    if (result.valid()) {
        out.append("\tvalid\t");
        AppendTsvField(out, result.fields.place);
        out.push_back('\t');
        out.append(result.fields.sex);
        out.push_back('\t');
        AppendTsvField(out, result.fields.birthday);
    } else {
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
    AppendJsonString(out, number);
    out.push_back('"');
    if (result.valid()) {
        field("verdict", "valid");
        field("place", result.fields.place);
        field("sex", result.fields.sex);
        field("birthday", result.fields.birthday);
    } else {
        field("verdict", "invalid");
        field("message", result.message);
        field("reason", VerifyReasonName(result.reason));
        if (result.reason == VerifyReason::CheckChar && result.expectedCheck != '\0')
            field("expected", std::string_view(&result.expectedCheck, 1));
    }
    out.append("}\n");
}
