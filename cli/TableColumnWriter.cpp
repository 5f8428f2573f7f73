#include "TableColumnWriter.h"

#include <cctype>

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
        : LineWriter(out), m_layout(layout), m_plainWords(!std::isalnum(static_cast<unsigned char>(layout.delimiter))),
          m_afterSex(1, layout.delimiter), m_lineEnd(3, layout.delimiter), m_currentLineEnd(4, layout.delimiter)
    {
        // A verdict row's columns after the birthday: message, reason and expected, then the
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
        const AnswerExtras* extras = Extras();
        Normalized(extras);
        if (m_plainWords) {
            m_out.push_back(m_layout.delimiter);
            m_out.append("valid");
            Column(fields.place);
            PlainColumn(fields.sex);
            PlainColumn(fields.birthday);
        } else {
            Columns({"valid", fields.place, fields.sex, fields.birthday});
        }
        m_out.append(3, m_layout.delimiter);   // no message, reason or check character
        Age(extras);
        if (m_layout.note) {
            m_note.clear();
            if (note)
                AppendRegionNoteText(m_note, *note);
            Column(m_note);
        }
    }

    void Invalid(std::string_view, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        Normalized(extras);
        const char expected[2] = {verdict.reason == VerifyReason::CheckChar ? verdict.expectedCheck : '\0', '\0'};
        const std::string_view message = verdict.message ? verdict.message : "";
        if (m_layout.kind == LineKind::Conversion) {
            Columns({"invalid", "", message, VerifyReasonName(verdict.reason), expected});
            return;
        }
        Columns({"invalid", "", "", "", message, VerifyReasonName(verdict.reason), expected});
        Age(extras);
        if (m_layout.note)
            Column("");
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
        Normalized(Extras());
        Columns({"converted", converted, "", "", ""});
    }

    void Refused(std::string_view, std::string_view message, std::string_view reason) override
    {
        Normalized(Extras());
        Columns({"refused", "", message, reason, ""});
    }

private:
    void Column(std::string_view value)
    {
        m_out.push_back(m_layout.delimiter);
        if (!value.empty())
            AppendCsvField(m_out, value, m_layout.delimiter);
    }
    // A field known to hold no quote, line break or delimiter.
    void PlainColumn(std::string_view value)
    {
        m_out.push_back(m_layout.delimiter);
        m_out.append(value);
    }
    void Columns(std::initializer_list<std::string_view> values)
    {
        for (std::string_view value : values)
            Column(value);
    }
    void Normalized(const AnswerExtras* extras)
    {
        if (m_layout.normalize)
            Column(extras ? extras->normalized : "");
    }
    void Age(const AnswerExtras* extras)
    {
        if (!m_layout.age)
            return;
        Column(extras && extras->years ? std::to_string(*extras->years) : "");
    }

    const TableLayout m_layout;
    // The fixed words of a valid row (valid, 男 or 女, YYYY年MM月DD日) hold no quote or line
    // break, and hold an ASCII delimiter only when it is a letter or a digit.
    const bool m_plainWords;
    const std::string m_afterSex;
    const std::string m_lineEnd;
    const std::string m_currentLineEnd;
    PreparedLayout m_prepared;
    std::string m_note;
};

}  // namespace

std::vector<std::string_view> AnswerColumnNames(const TableLayout& layout)
{
    std::vector<std::string_view> names;
    if (layout.normalize)
        names.push_back("normalized");
    if (layout.kind == LineKind::Lookup) {
        names.push_back("place");
        if (layout.note)
            names.push_back("region");
        return names;
    }
    if (layout.kind == LineKind::Conversion) {
        names.insert(names.end(), {"verdict", "converted", "message", "reason", "expected"});
        return names;
    }
    names.insert(names.end(), {"verdict", "place", "sex", "birthday", "message", "reason", "expected"});
    if (layout.age)
        names.push_back("age");
    if (layout.note)
        names.push_back("region");
    return names;
}

std::unique_ptr<LineWriter> MakeTableColumnWriter(std::string& out, const TableLayout& layout)
{
    return std::make_unique<TableColumnWriter>(out, layout);
}

}  // namespace velmora
