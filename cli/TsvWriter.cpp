// Tab-separated lines: the number, then the fields its answer has in the order of the answer
// columns (AnswerColumns.h), each after a tab and escaped with AppendTsvField where it may hold
// any bytes; the region note's field is followed by one of the successors.
#include "ColumnLines.h"
#include "Escape.h"
#include "WriterMakers.h"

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

struct TsvFormat {
    // A number that passed the dialog's checks as read is ASCII digits (and X), with nothing to
    // escape; only with --normalize may a valid number have been read in other characters.
    static void AppendNumber(std::string& out, std::string_view number, const AnswerExtras* extras, bool judgedAsRead)
    {
        if (judgedAsRead && !(extras && extras->normalize))
            out.append(number);
        else
            AppendTsvField(out, number);
    }

    template <LineKind Kind, Carrier By>
    static void AppendFields(std::string& out, const AnswerChoice& choice, const AnswerValues& values,
                             const RegionNote* note)
    {
        ForEachColumn<Kind, By>(choice, [&]<AnswerColumn Column, Text Made>() {
            if constexpr (Column == AnswerColumn::Verdict) {
                static constexpr JoinedText field{"\t", VerdictWord(Kind, By)};
                out.append(field.view());
            } else {
                out.push_back('\t');
                if constexpr (Made == Text::Read)
                    AppendTsvField(out, ValueOf(Column, values));
                else
                    out.append(ValueOf(Column, values));
                if constexpr (Column == AnswerColumn::Region) {
                    out.push_back('\t');
                    AppendTsvSuccessors(out, *note);
                }
            }
        });
    }

    static void AppendPlace(std::string& out, std::string_view place) { AppendTsvField(out, place); }

    static constexpr std::string_view LineEnd = "\n";
};

// The age comes after the fixed fields of both kinds of verdict line, so that it is the same
// field of each; a refusal has the empty field of the check character, so that it has the
// five fields of an invalid line.
class TsvWriter : public ColumnLineWriter<TsvFormat> {
public:
    using ColumnLineWriter::ColumnLineWriter;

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

};

}  // namespace

// Every kind of line has its own fields: the writer need not know which it writes.
std::unique_ptr<LineWriter> MakeTsvWriter(std::string& out, LineKind) { return std::make_unique<TsvWriter>(out); }

}  // namespace velmora
