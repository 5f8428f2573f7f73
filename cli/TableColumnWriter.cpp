#include "TableColumnWriter.h"

#include "AnswerColumns.h"
#include "CsvField.h"

namespace velmora {

namespace {

// The answer columns of a valid verdict up to the sex, after a delimiter of the common ones.
template <char Delimiter>
void AppendValidPlace(std::string& out, std::string_view place)
{
    out.push_back(Delimiter);
    out.append("valid");
    out.push_back(Delimiter);
    if (!place.empty())
        AppendCsvField(out, place, Delimiter);
    out.push_back(Delimiter);
}

using PlaceFragmentMaker = void (*)(std::string& out, std::string_view place);

PlaceFragmentMaker ValidPlaceMaker(char delimiter)
{
    switch (delimiter) {
    case ',': return AppendValidPlace<','>;
    case ';': return AppendValidPlace<';'>;
    case '\t': return AppendValidPlace<'\t'>;
    case '|': return AppendValidPlace<'|'>;
    default: return nullptr;
    }
}

class TableColumnWriter : public LineWriter {
public:
    TableColumnWriter(std::string& out, const TableLayout& layout)
        : LineWriter(out), m_layout(layout),
          m_columns(AnswerColumnsOf(layout.kind, {layout.normalize, layout.age, layout.note})),
          m_lineEnd(ColumnsAfter(AnswerColumnsOf(layout.kind, {}), AnswerColumn::Birthday), layout.delimiter),
          m_currentLineEnd(ColumnsAfter(AnswerColumnsOf(layout.kind, {false, false, true}), AnswerColumn::Birthday),
                           layout.delimiter)
    {
        // After the birthday of a plain valid row: the empty columns of a failure, then the
        // region column, empty for a code in force.
        m_prepared = {"", ValidPlaceMaker(layout.delimiter), m_afterSex, m_lineEnd, m_currentLineEnd, false};
    }

    // Rows of verdicts with one of the common delimiters have their valid answers written by the
    // bulk path, the place prepared once per code.
    const PreparedLayout* Prepared() const override
    {
        const bool plain = m_layout.kind == LineKind::Verdict && !m_layout.normalize && !m_layout.age;
        return plain && m_prepared.placeFragment ? &m_prepared : nullptr;
    }

    // The number is in the row already: only the normalized one is a column.
    void Valid(std::string_view, const ResultFields& fields, const RegionNote* note) override
    {
        AnswerValues values = ExtraValues(Extras(), m_age);
        SetValidValues(values, fields, note, m_note);
        AppendAnswerColumns(m_out, m_layout.delimiter, m_columns, values);
    }

    void Invalid(std::string_view, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        if (!extras) {
            m_out.append(InvalidColumns(verdict));
            return;
        }
        char expected[2];
        AnswerValues values = ExtraValues(extras, m_age);
        SetInvalidValues(values, verdict, expected);
        AppendAnswerColumns(m_out, m_layout.delimiter, m_columns, values);
    }

    void Found(std::string_view, std::string_view place, const RegionNote* note) override
    {
        Column(place);
        if (m_layout.note) {
            m_note.clear();
            if (note)
                AppendRegionNoteText(m_note, *note);
            Column(m_note);
        }
    }

    void NotFound(std::string_view) override
    {
        Column("");
        if (m_layout.note)
            Column("");
    }

    void Converted(std::string_view, std::string_view converted) override
    {
        AnswerValues values = ExtraValues(Extras(), m_age);
        values.verdict = "converted";
        values.converted = converted;
        AppendAnswerColumns(m_out, m_layout.delimiter, m_columns, values);
    }

    void Refused(std::string_view, std::string_view message, std::string_view reason) override
    {
        AnswerValues values = ExtraValues(Extras(), m_age);
        values.verdict = "refused";
        values.message = message;
        values.reason = reason;
        AppendAnswerColumns(m_out, m_layout.delimiter, m_columns, values);
    }

private:
    // Without extras a failure's columns depend on its verdict alone, and a table has few kinds
    // of failure: each is laid out once.
    std::string_view InvalidColumns(const Verdict& verdict)
    {
        const std::string_view message = verdict.message ? verdict.message : "";
        for (const InvalidLayout& layout : m_invalid)
            if (layout.reason == verdict.reason && layout.expectedCheck == verdict.expectedCheck &&
                layout.message == message)
                return layout.columns;
        char expected[2];
        AnswerValues values = ExtraValues(nullptr, m_age);
        SetInvalidValues(values, verdict, expected);
        std::string columns;
        AppendAnswerColumns(columns, m_layout.delimiter, m_columns, values);
        // Past so many kinds (messages made for one number, as a plausibility finding is),
        // each failure is laid out anew.
        if (m_invalid.size() >= MaxInvalidLayouts) {
            m_scratch = std::move(columns);
            return m_scratch;
        }
        m_invalid.push_back({verdict.reason, verdict.expectedCheck, std::string(message), std::move(columns)});
        return m_invalid.back().columns;
    }

    void Column(std::string_view value)
    {
        m_out.push_back(m_layout.delimiter);
        if (!value.empty())
            AppendCsvField(m_out, value, m_layout.delimiter);
    }

    const TableLayout m_layout;
    const std::vector<AnswerColumn> m_columns;
    const std::string m_afterSex{std::string(1, m_layout.delimiter)};
    const std::string m_lineEnd;
    const std::string m_currentLineEnd;
    PreparedLayout m_prepared;
    std::string m_note;
    std::string m_age;
    struct InvalidLayout {
        VerifyReason reason;
        char expectedCheck;
        std::string message;
        std::string columns;
    };
    static constexpr std::size_t MaxInvalidLayouts = 64;
    std::vector<InvalidLayout> m_invalid;
    std::string m_scratch;
};

}  // namespace

std::vector<std::string_view> AnswerColumnNames(const TableLayout& layout)
{
    std::vector<std::string_view> names;
    if (layout.kind == LineKind::Lookup) {
        names.push_back("place");
        if (layout.note)
            names.push_back("region");
        return names;
    }
    for (const AnswerColumn column : AnswerColumnsOf(layout.kind, {layout.normalize, layout.age, layout.note}))
        names.push_back(AnswerColumnName(column));
    return names;
}

std::unique_ptr<LineWriter> MakeTableColumnWriter(std::string& out, const TableLayout& layout)
{
    return std::make_unique<TableColumnWriter>(out, layout);
}

}  // namespace velmora
