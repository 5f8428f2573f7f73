// Tab-separated lines: the fields in the order LineWriter.h lists them, escaped with
// AppendTsvField where they may hold any bytes.
#include "Escape.h"
#include "LineWriter.h"

namespace velmora {

namespace {

void AppendYear(std::string& out, int32_t revision) { out.append(std::to_string(revision / 100)); }

class TsvWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    // A valid number is ASCII digits (and X), and its sex and birthday are made of those digits
    // and fixed words: only the place, read from the region files, can hold bytes to escape.
    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        m_out.append(number).append("\tvalid\t");
        AppendTsvField(m_out, fields.place);
        m_out.append("\t").append(fields.sex).append("\t").append(fields.birthday);
        if (note) {
            m_out.push_back('\t');
            AppendRegionNoteText(m_out, *note);
        }
        m_out.push_back('\n');
    }

    std::string ValidMiddle(std::string_view place) const override
    {
        std::string middle = "\tvalid\t";
        AppendTsvField(middle, place);
        return middle + "\t";
    }

    std::string ValidTail(std::string_view sex, std::string_view birthday) const override
    {
        return std::string(sex).append("\t").append(birthday).append("\n");
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        AppendTsvField(m_out, number);
        m_out.append("\tinvalid\t");
        m_out.append(verdict.message);
        m_out.push_back('\t');
        m_out.append(VerifyReasonName(verdict.reason));
        m_out.push_back('\t');
        if (verdict.reason == VerifyReason::CheckChar && verdict.expectedCheck != '\0')
            m_out.push_back(verdict.expectedCheck);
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
        }
        m_out.push_back('\n');
    }

    void NotFound(std::string_view code) override { m_out.append(code).append("\tnot found\n"); }

    void Converted(std::string_view number, std::string_view converted) override
    {
        m_out.append(number).append("\tconverted\t").append(converted).append("\n");
    }

    // The empty last field keeps the five fields of an invalid line.
    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        m_out.append(number).append("\trefused\t").append(message).append("\t").append(reason).append("\t\n");
    }
};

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

std::unique_ptr<LineWriter> MakeTsvWriter(std::string& out) { return std::make_unique<TsvWriter>(out); }

}  // namespace velmora
