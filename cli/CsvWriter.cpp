// Comma-separated values (RFC 4180) with a header line: one row per line of LineWriter.h, every
// field through AppendCsvField. The columns depend on the kind of lines, which the writer is
// made for; Begin writes the header (once per run: the writers of further threads write rows
// only).
//   generation:  number,verdict,place,sex,birthday
//   verdict:     number,verdict,place,sex,birthday,region,message,reason,expected
//   lookup:      code,found,place,region
//   conversion:  number,verdict,converted,message,reason,expected
// region is the note of verify --history (empty for a code in force). With --normalize a
// column "normalized" follows the number; with --age a column "age" ends each verdict row.
#include "CsvField.h"
#include "LineWriter.h"

namespace velmora {

namespace {

std::string HeaderOf(LineKind kind, const AnswerExtras* extras)
{
    const std::string number = extras && extras->normalize ? "number,normalized" : "number";
    switch (kind) {
    case LineKind::Generation: return "number,verdict,place,sex,birthday\n";
    case LineKind::Verdict:
        return number + ",verdict,place,sex,birthday,region,message,reason,expected" +
               (extras && extras->age ? ",age\n" : "\n");
    case LineKind::Lookup: return "code,found,place,region\n";
    case LineKind::Conversion: return number + ",verdict,converted,message,reason,expected\n";
    }
    return "";
}

void AppendValidPlace(std::string& out, std::string_view place)
{
    out.append(",valid,");
    AppendCsvField(out, place);
    out.push_back(',');
}

// A valid row of each kind; a verdict row has empty region (current code), message, reason and
// expected columns.
const PreparedLayout CsvGenerationLayout{"", AppendValidPlace, ",", "\n", "\n"};
const PreparedLayout CsvVerdictLayout{"", AppendValidPlace, ",", ",,,,\n", ",,,,\n"};

class CsvWriter : public LineWriter {
public:
    CsvWriter(std::string& out, LineKind kind) : LineWriter(out), m_kind(kind) {}

    void Begin() override { m_out.append(HeaderOf(m_kind, Extras())); }

    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        NumberFields(number);
        Fields({"valid", fields.place, fields.sex, fields.birthday}, true);
        if (m_kind == LineKind::Verdict) {
            m_note.clear();
            if (note)
                AppendRegionNoteText(m_note, *note);
            Fields({m_note, "", "", ""}, true);
            AgeField();
        }
        m_out.push_back('\n');
    }

    const PreparedLayout* Prepared() const override
    {
        if (m_kind == LineKind::Generation)
            return &CsvGenerationLayout;
        if (m_kind == LineKind::Verdict)
            return &CsvVerdictLayout;
        return nullptr;
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        const char expected[2] = {verdict.reason == VerifyReason::CheckChar ? verdict.expectedCheck : '\0', '\0'};
        NumberFields(number);
        if (m_kind == LineKind::Conversion) {
            Fields({"invalid", "", verdict.message, VerifyReasonName(verdict.reason), expected}, true);
        } else {
            // Generation has no columns for a failure: its numbers are valid but by a fault of the data.
            Fields({"invalid", "", "", ""}, true);
            if (m_kind == LineKind::Verdict) {
                Fields({"", verdict.message, VerifyReasonName(verdict.reason), expected}, true);
                AgeField();
            }
        }
        m_out.push_back('\n');
    }

    void Found(std::string_view code, std::string_view place, const RegionNote* note) override
    {
        m_note.clear();
        if (note)
            AppendRegionNoteText(m_note, *note);
        Fields({code, "found", place, m_note});
        m_out.push_back('\n');
    }

    void NotFound(std::string_view code) override
    {
        Fields({code, "not found", "", ""});
        m_out.push_back('\n');
    }

    void Converted(std::string_view number, std::string_view converted) override
    {
        NumberFields(number);
        Fields({"converted", converted, "", "", ""}, true);
        m_out.push_back('\n');
    }

    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        NumberFields(number);
        Fields({"refused", "", message, reason, ""}, true);
        m_out.push_back('\n');
    }

private:
    // The number, and the normalized number after it when asked for.
    void NumberFields(std::string_view number)
    {
        const AnswerExtras* extras = Extras();
        Fields({number});
        if (extras && extras->normalize)
            Fields({extras->normalized}, true);
    }

    // The holder's age when asked for: empty when there is none.
    void AgeField()
    {
        const AnswerExtras* extras = Extras();
        if (!extras || !extras->age)
            return;
        m_out.push_back(',');
        if (extras->years)
            m_out.append(std::to_string(*extras->years));
    }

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

    const LineKind m_kind;
    std::string m_note;
};

}  // namespace

std::unique_ptr<LineWriter> MakeCsvWriter(std::string& out, LineKind kind)
{
    return std::make_unique<CsvWriter>(out, kind);
}

}  // namespace velmora
