// Comma-separated values (RFC 4180) with a header line: one row per line of LineWriter.h, every
// field through AppendCsvField. The columns depend on the kind of lines, which the writer is
// made for: after the number, every answer column of AnswerColumns.h (empty where the answer
// has no such field), the region column always there (empty for a code in force) so that the
// header does not depend on the rules. Begin writes the header (once per run: the writers of
// further threads write rows only).
//   generation:  number,verdict,place,sex,birthday
//   verdict:     number,verdict,place,sex,birthday,message,reason,expected,region
//   lookup:      code,found,place,region
//   conversion:  number,verdict,converted,message,reason,expected
// With --normalize a column "normalized" follows the number; with --age a column "age" comes
// before the region.
#include "AnswerColumns.h"
#include "CsvField.h"
#include "LineWriter.h"
#include "PlainLayout.h"
#include "WriterMakers.h"

namespace velmora {

namespace {

// A row has the region column always.
AnswerChoice RowChoice(const AnswerExtras* extras) { return {extras && extras->normalize, extras && extras->age, true}; }

// The number and the answer columns of Kind present under choice.
template <LineKind Kind>
void AppendRow(std::string& out, std::string_view number, const AnswerChoice& choice, const AnswerValues& values)
{
    AppendCsvField(out, number);
    ForEachColumn<Kind, Carrier::Every>(choice, [&]<AnswerColumn Column, Text>() {
        out.push_back(',');
        if (const std::string_view value = ValueOf(Column, values); !value.empty())
            AppendCsvField(out, value);
    });
    out.push_back('\n');
}

template <LineKind Kind>
void AppendPlainValid(std::string& out, std::string_view number, const ResultFields& fields, const RegionNote* note)
{
    AnswerValues values;
    std::string noteText;
    SetValidValues(values, fields, note, noteText);
    AppendRow<Kind>(out, number, RowChoice(nullptr), values);
}

void AppendPlace(std::string& out, std::string_view place) { AppendCsvField(out, place); }

template <LineKind Kind>
const PlainLayout& CsvLayout()
{
    static const PlainLayout layout(AppendPlainValid<Kind>, AppendPlace, [](std::string& out, std::string_view place) {
        CsvLayout<Kind>().AppendFragment(out, place);
    });
    return layout;
}

template <LineKind Kind>
class CsvWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    void Begin() override
    {
        if constexpr (Kind == LineKind::Lookup)
            m_out.append("code,found,place,region");
        else
            m_out.append("number").append(AnswerColumnNames(Kind, RowChoice(Extras()), ','));
        m_out.push_back('\n');
    }

    const PreparedLayout* Prepared() const override
    {
        if constexpr (Kind == LineKind::Verdict || Kind == LineKind::Generation)
            return CsvLayout<Kind>().prepared();
        return nullptr;
    }

    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        const AnswerExtras* extras = Extras();
        AnswerValues values = ExtraValues(extras, m_age);
        SetValidValues(values, fields, note, m_note);
        AppendRow<Kind>(m_out, number, RowChoice(extras), values);
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        char expected[2];
        AnswerValues values = ExtraValues(extras, m_age);
        SetInvalidValues(values, verdict, expected);
        AppendRow<Kind>(m_out, number, RowChoice(extras), values);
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
        const AnswerExtras* extras = Extras();
        AnswerValues values = ExtraValues(extras, m_age);
        SetConvertedValues(values, converted);
        AppendRow<Kind>(m_out, number, RowChoice(extras), values);
    }

    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        const AnswerExtras* extras = Extras();
        AnswerValues values = ExtraValues(extras, m_age);
        SetRefusedValues(values, message, reason);
        AppendRow<Kind>(m_out, number, RowChoice(extras), values);
    }

private:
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

    std::string m_note;
    std::string m_age;
};

}  // namespace

std::unique_ptr<LineWriter> MakeCsvWriter(std::string& out, LineKind kind)
{
    switch (kind) {
    case LineKind::Verdict: return std::make_unique<CsvWriter<LineKind::Verdict>>(out);
    case LineKind::Generation: return std::make_unique<CsvWriter<LineKind::Generation>>(out);
    case LineKind::Lookup: return std::make_unique<CsvWriter<LineKind::Lookup>>(out);
    case LineKind::Conversion: return std::make_unique<CsvWriter<LineKind::Conversion>>(out);
    }
    return nullptr;
}

}  // namespace velmora
