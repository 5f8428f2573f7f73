// Comma-separated values (RFC 4180) with a header line: one row per line of LineWriter.h, every
// field through AppendCsvField. The columns depend on the kind of lines, which the writer is
// made for: after the number, the answer columns of AnswerColumns.h, the region column always
// there (empty for a code in force) so that the header does not depend on the rules. Begin
// writes the header (once per run: the writers of further threads write rows only).
//   generation:  number,verdict,place,sex,birthday
//   verdict:     number,verdict,place,sex,birthday,message,reason,expected,region
//   lookup:      code,found,place,region
//   conversion:  number,verdict,converted,message,reason,expected
// With --normalize a column "normalized" follows the number; with --age a column "age" comes
// before the region.
#include "AnswerColumns.h"
#include "CsvField.h"
#include "LineWriter.h"

namespace velmora {

namespace {

void AppendValidPlace(std::string& out, std::string_view place)
{
    out.append(",valid,");
    AppendCsvField(out, place);
    out.push_back(',');
}

class CsvWriter : public LineWriter {
public:
    CsvWriter(std::string& out, LineKind kind)
        : LineWriter(out), m_kind(kind),
          m_validEnd(ColumnsAfter(AnswerColumnsOf(kind, {false, false, true}), AnswerColumn::Birthday), ','),
          m_prepared{"", AppendValidPlace, ",", m_validEnd, m_validEnd}
    {
        m_validEnd.push_back('\n');
        m_prepared.lineEnd = m_prepared.currentLineEnd = m_validEnd;
    }

    void Begin() override
    {
        if (m_kind == LineKind::Lookup)
            m_out.append("code,found,place,region");
        else
            m_out.append("number").append(AnswerColumnNames(m_kind, Choice(), ','));
        m_out.push_back('\n');
    }

    const PreparedLayout* Prepared() const override
    {
        return m_kind == LineKind::Verdict || m_kind == LineKind::Generation ? &m_prepared : nullptr;
    }

    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        AnswerValues values = ExtraValues(Extras(), m_age);
        SetValidValues(values, fields, note, m_note);
        Row(number, values);
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        char expected[2];
        AnswerValues values = ExtraValues(Extras(), m_age);
        SetInvalidValues(values, verdict, expected);
        Row(number, values);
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
        AnswerValues values = ExtraValues(Extras(), m_age);
        values.verdict = "converted";
        values.converted = converted;
        Row(number, values);
    }

    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        AnswerValues values = ExtraValues(Extras(), m_age);
        values.verdict = "refused";
        values.message = message;
        values.reason = reason;
        Row(number, values);
    }

private:
    AnswerChoice Choice()
    {
        const AnswerExtras* extras = Extras();
        return {extras && extras->normalize, extras && extras->age, true};
    }

    // The number and the answer columns of the run.
    void Row(std::string_view number, const AnswerValues& values)
    {
        AppendCsvField(m_out, number);
        const AnswerChoice choice = Choice();
        if (m_columns.empty() || choice.normalize != m_choice.normalize || choice.age != m_choice.age) {
            m_choice = choice;
            m_columns = AnswerColumnsOf(m_kind, choice);
        }
        AppendAnswerColumns(m_out, ',', m_columns, values);
        m_out.push_back('\n');
    }

    // The fields separated by commas.
    void Fields(std::initializer_list<std::string_view> fields)
    {
        bool first = true;
        for (const std::string_view field : fields) {
            if (!first)
                m_out.push_back(',');
            first = false;
            AppendCsvField(m_out, field);
        }
    }

    const LineKind m_kind;
    // A plain valid row after the birthday: the empty columns of a failure and the region.
    std::string m_validEnd;
    PreparedLayout m_prepared;
    AnswerChoice m_choice;
    std::vector<AnswerColumn> m_columns;
    std::string m_note;
    std::string m_age;
};

}  // namespace

std::unique_ptr<LineWriter> MakeCsvWriter(std::string& out, LineKind kind)
{
    return std::make_unique<CsvWriter>(out, kind);
}

}  // namespace velmora
