// Tab-separated lines: the number, then the fields its answer has in the order of the answer
// columns (AnswerColumns.h), each after a tab and escaped with AppendTsvField where it may hold
// any bytes; the region note's field is followed by one of the successors.
#include "AnswerColumns.h"
#include "Escape.h"
#include "LineWriter.h"
#include "PlainLayout.h"

namespace velmora {

namespace {

void AppendYear(std::string& out, int32_t revision) { out.append(std::to_string(revision / 100)); }

}  // namespace

void AppendRegionNoteText(std::string& out, const RegionNote& note)
{
    if (note.status == RegionStatus::Document && note.document) {
        out.append(note.document->printedKind);
        if (!note.detail.empty())
            out.append(" ").append(note.detail);
    } else if (note.status == RegionStatus::Former && !note.spans.empty()) {
        out.append("former ");
        AppendYear(out, note.spans.front().first);
        out.append("–");
        AppendYear(out, note.spans.back().last);
    }
}

namespace {

// The number field. A number that passed the dialog's checks as read is ASCII digits (and X),
// with nothing to escape; only with --normalize may a valid number have been read in other
// characters.
void AppendNumberField(std::string& out, std::string_view number, const AnswerExtras* extras, bool judgedAsRead)
{
    if (judgedAsRead && !(extras && extras->normalize))
        out.append(number);
    else
        AppendTsvField(out, number);
}

// A tab and a word known when the writer is compiled (the verdict of the answer), made then.
struct TabbedWord {
    char text[16] = {};
    std::size_t size = 0;

    constexpr explicit TabbedWord(std::string_view word)
    {
        text[size++] = '\t';
        for (const char c : word)
            text[size++] = c;
    }
    std::string_view view() const { return {text, size}; }
};

// The fields of the columns of Kind that By's answers have, present under choice.
template <LineKind Kind, Carrier By>
void AppendFields(std::string& out, const AnswerChoice& choice, const AnswerValues& values, const RegionNote* note)
{
    ForEachColumn<Kind, By>(choice, [&]<AnswerColumn Column, Text Made>() {
        if constexpr (Column == AnswerColumn::Verdict) {
            static constexpr TabbedWord field(VerdictWord(Kind, By));
            out.append(field.view());
            return;
        }
        out.push_back('\t');
        if constexpr (Made == Text::Read)
            AppendTsvField(out, ValueOf(Column, values));
        else
            out.append(ValueOf(Column, values));
        if constexpr (Column == AnswerColumn::Region) {
            out.push_back('\t');
            AppendTsvSuccessors(out, *note);
        }
    });
}

AnswerChoice ChoiceOf(const AnswerExtras* extras, const RegionNote* note)
{
    return {extras && extras->normalize, extras && extras->age, note != nullptr};
}

// The texts of a line's values that the answer does not hold, and the values (of which a line
// sets those its answer has, which are the fields it writes).
struct LineTexts {
    AnswerValues values;
    std::string age;
    std::string note;
    char expected[2] = {};
};

void AppendValid(std::string& out, std::string_view number, const ResultFields& fields, const RegionNote* note,
                 const AnswerExtras* extras, LineTexts& texts)
{
    AppendNumberField(out, number, extras, true);
    SetExtraValues(texts.values, extras, texts.age);
    SetValidValues(texts.values, fields, note, texts.note);
    AppendFields<LineKind::Verdict, Carrier::Passed>(out, ChoiceOf(extras, note), texts.values, note);
    out.push_back('\n');
}

void AppendPlainValid(std::string& out, std::string_view number, const ResultFields& fields, const RegionNote* note)
{
    LineTexts texts;
    AppendValid(out, number, fields, note, nullptr, texts);
}

const PlainLayout& TsvLayout()
{
    static const PlainLayout layout(AppendPlainValid, AppendTsvField,
                                    [](std::string& out, std::string_view place) { TsvLayout().AppendFragment(out, place); });
    return layout;
}

class TsvWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    const PreparedLayout* Prepared() const override { return TsvLayout().prepared(); }

    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        AppendValid(m_out, number, fields, note, Extras(), m_texts);
    }

    // The age comes after the fixed fields of both kinds of verdict line, so that it is the
    // same field of each.
    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        AppendNumberField(m_out, number, extras, false);
        SetExtraValues(m_texts.values, extras, m_texts.age);
        SetInvalidValues(m_texts.values, verdict, m_texts.expected);
        AppendFields<LineKind::Verdict, Carrier::Failed>(m_out, ChoiceOf(extras, nullptr), m_texts.values, nullptr);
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
            m_out.push_back('\t');
            AppendTsvSuccessors(m_out, *note);
        }
        m_out.push_back('\n');
    }

    void NotFound(std::string_view code) override { m_out.append(code).append("\tnot found\n"); }

    void Converted(std::string_view number, std::string_view converted) override
    {
        SetConvertedValues(m_texts.values, converted);
        Conversion<Carrier::Passed>(number);
    }

    // The empty field of the check character keeps the five fields of an invalid line.
    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        SetRefusedValues(m_texts.values, message, reason);
        Conversion<Carrier::Failed>(number);
    }

private:
    template <Carrier By>
    void Conversion(std::string_view number)
    {
        const AnswerExtras* extras = Extras();
        AppendNumberField(m_out, number, extras, true);
        SetExtraValues(m_texts.values, extras, m_texts.age);
        AppendFields<LineKind::Conversion, By>(m_out, ChoiceOf(extras, nullptr), m_texts.values, nullptr);
        m_out.push_back('\n');
    }

    LineTexts m_texts;
};

}  // namespace

// Every kind of line has its own fields: the writer need not know which it writes.
std::unique_ptr<LineWriter> MakeTsvWriter(std::string& out, LineKind) { return std::make_unique<TsvWriter>(out); }

}  // namespace velmora
