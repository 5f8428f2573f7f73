#pragma once
// The verdict and conversion lines of a format that writes the number and then the fields its
// answer has in the order of the answer columns (TSV, JSON), and the layout of its plain valid
// lines, cut from those lines. Format gives the pieces:
//   AppendNumber(out, number, extras, judgedAsRead)   the number's field, from the line's start;
//                                                     judgedAsRead for a number that passed as read
//   AppendFields<Kind, By>(out, choice, values, note) the fields of the columns (AnswerColumns.h)
//   AppendPlace(out, place)                            a place, as AppendFields writes it
//   LineEnd                                            what ends a line
#include <string>
#include <string_view>

#include "AnswerColumns.h"
#include "LineWriter.h"
#include "PlainLayout.h"

namespace velmora {

template <typename Format>
class ColumnLineWriter : public LineWriter {
public:
    using LineWriter::LineWriter;

    const PreparedLayout* Prepared() const override { return Layout().prepared(); }

    void Valid(std::string_view number, const ResultFields& fields, const RegionNote* note) override
    {
        AppendValid(m_out, number, fields, note, Extras(), m_line);
    }

    void Invalid(std::string_view number, const Verdict& verdict) override
    {
        const AnswerExtras* extras = Extras();
        Format::AppendNumber(m_out, number, extras, false);
        SetExtraValues(m_line.values, extras, m_line.age);
        SetInvalidValues(m_line.values, verdict, m_line.expected);
        Format::template AppendFields<LineKind::Verdict, Carrier::Failed>(m_out, ChoiceOf(extras, nullptr),
                                                                          m_line.values, nullptr);
        m_out.append(Format::LineEnd);
    }

    void Converted(std::string_view number, std::string_view converted) override
    {
        SetConvertedValues(m_line.values, converted);
        Conversion<Carrier::Passed>(number);
    }

    void Refused(std::string_view number, std::string_view message, std::string_view reason) override
    {
        SetRefusedValues(m_line.values, message, reason);
        Conversion<Carrier::Failed>(number);
    }

private:
    static void AppendValid(std::string& out, std::string_view number, const ResultFields& fields,
                            const RegionNote* note, const AnswerExtras* extras, LineValues& line)
    {
        Format::AppendNumber(out, number, extras, true);
        SetExtraValues(line.values, extras, line.age);
        SetValidValues(line.values, fields, note, line.note);
        Format::template AppendFields<LineKind::Verdict, Carrier::Passed>(out, ChoiceOf(extras, note), line.values,
                                                                          note);
        out.append(Format::LineEnd);
    }

    static void AppendPlainValid(std::string& out, std::string_view number, const ResultFields& fields,
                                 const RegionNote* note)
    {
        LineValues line;
        AppendValid(out, number, fields, note, nullptr, line);
    }

    // Made once, the first time a writer of the format is asked for it.
    static const PlainLayout& Layout()
    {
        static const PlainLayout layout(AppendPlainValid, Format::AppendPlace,
                                        [](std::string& out, std::string_view place) {
                                            Layout().AppendFragment(out, place);
                                        });
        return layout;
    }

    template <Carrier By>
    void Conversion(std::string_view number)
    {
        const AnswerExtras* extras = Extras();
        Format::AppendNumber(m_out, number, extras, true);
        SetExtraValues(m_line.values, extras, m_line.age);
        Format::template AppendFields<LineKind::Conversion, By>(m_out, ChoiceOf(extras, nullptr), m_line.values,
                                                                nullptr);
        m_out.append(Format::LineEnd);
    }

    LineValues m_line;
};

}  // namespace velmora
