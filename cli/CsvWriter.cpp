// Comma-separated values (RFC 4180) with a header line: one row per line of LineWriter.h, every
// field through AppendCsvField. The columns depend on the kind of lines, which the command
// declares with Begin; a command that does not is taken to write the kind of its first line.
//   generation:  number,verdict,place,sex,birthday
//   verdict:     number,verdict,place,sex,birthday,region,message,reason,expected
//   lookup:      code,found,place,region
//   conversion:  number,verdict,converted,message,reason,expected
// region is the note of verify --history (empty for a code in force).
#include <optional>

#include "CsvField.h"
#include "LineWriter.h"

namespace velmora {

namespace {

const char* HeaderOf(LineKind kind)
{
    switch (kind) {
    case LineKind::Generation: return "number,verdict,place,sex,birthday\n";
    case LineKind::Verdict: return "number,verdict,place,sex,birthday,region,message,reason,expected\n";
    case LineKind::Lookup: return "code,found,place,region\n";
    case LineKind::Conversion: return "number,verdict,converted,message,reason,expected\n";
    }
    return "";
}

class CsvWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    void Begin(LineKind kind) override
    {
        if (m_kind)
            return;
        m_kind = kind;
        m_out.append(HeaderOf(kind));
    }

    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        Begin(LineKind::Verdict);
        Fields({number, "valid", fields.place, fields.sex, fields.birthday});
        if (m_kind == LineKind::Verdict) {
            m_note.clear();
            if (note)
                AppendRegionNoteText(m_note, *note);
            Fields({m_note, "", "", ""}, true);
        }
        m_out.push_back('\n');
    }

    // The parts of a generation's lines, which has declared its kind with Begin.
    std::string ValidHead() const override { return {}; }

    std::string ValidMiddle(std::string_view place) const override
    {
        std::string middle = ",valid,";
        AppendCsvField(middle, place);
        return middle + ",";
    }

    std::string ValidTail(std::string_view sex, std::string_view birthday) const override
    {
        std::string tail = std::string(sex).append(",").append(birthday);
        return tail.append(m_kind == LineKind::Generation ? "\n" : ",,,,\n");
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        Begin(LineKind::Verdict);
        const char expected[2] = {verdict.reason == VerifyReason::CheckChar ? verdict.expectedCheck : '\0', '\0'};
        if (m_kind == LineKind::Conversion) {
            Fields({number, "invalid", "", verdict.message, VerifyReasonName(verdict.reason), expected});
        } else {
            // Generation has no columns for a failure: its numbers are valid but by a fault of the data.
            Fields({number, "invalid", "", "", ""});
            if (m_kind == LineKind::Verdict)
                Fields({"", verdict.message, VerifyReasonName(verdict.reason), expected}, true);
        }
        m_out.push_back('\n');
    }

    void Found(std::string_view code, std::string_view place, const RegionNote* note) override
    {
        Begin(LineKind::Lookup);
        m_note.clear();
        if (note)
            AppendRegionNoteText(m_note, *note);
        Fields({code, "found", place, m_note});
        m_out.push_back('\n');
    }

    void NotFound(std::string_view code) override
    {
        Begin(LineKind::Lookup);
        Fields({code, "not found", "", ""});
        m_out.push_back('\n');
    }

    void Converted(std::string_view number, std::string_view converted) override
    {
        Begin(LineKind::Conversion);
        Fields({number, "converted", converted, "", "", ""});
        m_out.push_back('\n');
    }

    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        Begin(LineKind::Conversion);
        Fields({number, "refused", "", message, reason, ""});
        m_out.push_back('\n');
    }

private:
    // The fields separated by commas; after earlier fields of the row when continued.
    void Fields(std::initializer_list<std::string_view> fields, bool continued = false)
    {
        for (const std::string_view field : fields) {
            if (continued)
                m_out.push_back(',');
            continued = true;
            AppendCsvField(m_out, field);
        }
    }

    std::optional<LineKind> m_kind;
    std::string m_note;
};

}  // namespace

std::unique_ptr<LineWriter> MakeCsvWriter(std::string& out) { return std::make_unique<CsvWriter>(out); }

}  // namespace velmora
