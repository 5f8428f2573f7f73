// idcard convert: the other form of valid numbers, 15 <-> 18 characters.
#include <unistd.h>

#include <cstring>

#include "AnswerOptions.h"
#include "ColumnMode.h"
#include "Commands.h"
#include "Diagnostics.h"
#include "Help.h"
#include "InputLines.h"
#include "NumberNormalize.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "TableColumnWriter.h"
#include "velmora/region/BlockReader.h"
#include "velmora/validate/NumberConversion.h"

namespace velmora {

namespace {

class ConvertCommand : public Command {
public:
    const char* Name() const override { return "convert"; }
    std::string Help() const override { return ConvertHelp(); }
    std::vector<OptionRule> Options() const override
    {
        return WithColumnOptions(
            WithAnswerOptions(WithFormatOptions(WithDocumentOptions({HistoryOption})), AnswerOptionSet::MaskAndNormalize));
    }

    bool Read(const ParsedArguments& arguments, std::string& error) override
    {
        m_format = &ChosenFormat(arguments);
        if (!m_modes.Read(arguments, error))
            return false;
        if (!ReadAnswerOptions(arguments, m_answers, error) || !ReadColumnOptions(arguments, m_table, error))
            return false;
        if (m_table && m_format->option) {
            error = "--" + std::string(m_format->option) + " does not go with --column, which writes the table";
            return false;
        }
        m_numbers = arguments.operands;
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        m_extras.normalize = m_answers.normalize;
        if (m_table)
            return ConvertTable(out);
        SetWriter(m_format->Writer(out.buffer(), LineKind::Conversion));
        m_writer->Begin();
        if (m_numbers.empty())
            return ConvertInput(out);
        for (std::size_t i = 0; i < m_numbers.size(); ++i) {
            if (m_numbers[i].size() > MaxLineBytes)
                ReportOverlongArgument(Name(), i + 1, m_numbers[i].size());
            ConvertLine(m_numbers[i], out);
        }
        return m_anyFailed ? ExitNotValid : ExitOk;
    }

private:
    // The writer gets the address of m_extras, so what Convert later stores there reaches it
    // without another call.
    void SetWriter(std::unique_ptr<LineWriter> writer)
    {
        m_writer = std::move(writer);
        if (m_answers.normalize)
            m_writer->SetExtras(&m_extras);
        if (m_answers.mask)
            m_writer->SetMask(*m_answers.mask);
    }

    // The rows of a table on standard input, with the conversion columns appended.
    ExitStatus ConvertTable(OutputSink& out)
    {
        TableLayout layout;
        layout.delimiter = m_table->delimiter;
        layout.kind = LineKind::Conversion;
        layout.normalize = m_answers.normalize;
        std::string answers;
        SetWriter(MakeTableColumnWriter(answers, layout));
        const TableRun run{*m_table, AnswerColumnNames(layout), m_answers.mask,
                           {[&](std::string_view value, std::string& answer) {
                                // The writer appends to answer's text, lent to it.
                                answers.swap(answer);
                                Convert(value, out);
                                answers.swap(answer);
                                return true;
                            }},
                           nullptr, {}};
        const ExitStatus status = RunTable(STDIN_FILENO, Name(), run, out);
        if (status == ExitUsage)
            return status;
        return m_anyFailed || status == ExitNotValid ? ExitNotValid : ExitOk;
    }

    // Standard input, read as verify reads it, a block of whole lines at a time; an overlong
    // line is noted on standard error by its number, as verify notes it.
    ExitStatus ConvertInput(OutputSink& out)
    {
        BlockReader reader(STDIN_FILENO, InputBlockSize, OverlongShownBytes);
        std::string_view text;
        std::size_t lines = 0;
        while (!out.failed()) {
            switch (reader.Next(text)) {
            case BlockReader::Status::Lines:
                ForEachInputLine(
                    text,
                    [&](std::string_view line) {
                        // Both callbacks and the Overlong case advance the same counter, so a
                        // reported number counts every line before it, good or bad.
                        ++lines;
                        Convert(line, out);
                    },
                    [&](std::string_view line) {
                        ReportOverlongLine(Name(), ++lines, line.size());
                        RejectOverlong(line, out);
                    });
                if (reader.streaming())
                    out.Flush();
                break;
            case BlockReader::Status::Overlong:
                // Here text is the start of the line, so its full length comes from the reader and
                // not from text.size().
                ReportOverlongLine(Name(), ++lines, reader.overlongSize());
                RejectOverlong(text, out);
                break;
            case BlockReader::Status::End:
                return m_anyFailed ? ExitNotValid : ExitOk;
            case BlockReader::Status::Error:
                ReportError(Name(), std::string("cannot read standard input: ") + std::strerror(reader.error()));
                return ExitUsage;
            }
        }
        return ExitOk;   // output failed: RunCommand reports it
    }

    // Operands skip the block reader, so the length limit is applied here; exactly MaxLineBytes is
    // still converted.
    void ConvertLine(std::string_view typed, OutputSink& out)
    {
        if (typed.size() > MaxLineBytes)
            RejectOverlong(typed, out);
        else
            Convert(typed, out);
    }

    void Convert(std::string_view typed, OutputSink& out)
    {
        std::string_view judged = typed;
        if (m_answers.normalize) {
            NormalizeNumber(typed, m_normalized);
            m_extras.normalized = judged = m_normalized;
        }
        ConvertNumber(judged, m_modes.rules(), m_result);
        m_writer->WriteConversion(TrimWhiteSpace(typed), m_result);
        Written(out);
    }

    // Not a number of any length: shown by its first bytes, as verify does.
    void RejectOverlong(std::string_view firstBytes, OutputSink& out)
    {
        // Clears the previous line's result, which would otherwise show through in the parts not
        // set below.
        m_result = {};
        m_result.verdict.reason = VerifyReason::Length;
        m_result.verdict.message = WrongLengthMessage;
        const std::string shown = OverlongShown(firstBytes);
        // Set here too, or the normalized column would repeat the number of an earlier line.
        m_extras.normalized = shown;
        m_writer->WriteConversion(shown, m_result);
        Written(out);
    }

    void Written(OutputSink& out)
    {
        // Sticky: one failed number makes the exit status ExitNotValid however many succeed after
        // it.
        m_anyFailed = m_anyFailed || !m_result.ok();
        out.Commit();
    }

    // As large as a block of the bulk verify: lines of up to MaxLineBytes fit many times.
    static constexpr std::size_t InputBlockSize = 256 * 1024;

    const OutputFormat* m_format = nullptr;
    std::unique_ptr<LineWriter> m_writer;
    RegionModes m_modes;
    std::vector<std::string> m_numbers;
    ConversionResult m_result;
    bool m_anyFailed = false;
    AnswerOptions m_answers;
    AnswerExtras m_extras;
    // Backs the view that Convert judges, so it must stay unchanged until the line is written.
    std::string m_normalized;
    std::optional<ColumnOptions> m_table;
};

}  // namespace

std::unique_ptr<Command> MakeConvertCommand() { return std::make_unique<ConvertCommand>(); }

}  // namespace velmora
