// idcard verify: the dialog's verdict on each number, with the reason for a failure.
#include <unistd.h>

#include <optional>

#include "AnswerOptions.h"
#include "BulkVerify.h"
#include "ColumnMode.h"
#include "Commands.h"
#include "Help.h"
#include "InputLines.h"
#include "LineVerifier.h"
#include "OutputFormat.h"
#include "RegionModes.h"
#include "TableColumnWriter.h"
#include "WorkbookOutput.h"

namespace velmora {

namespace {

// Read turns the arguments into m_modes, m_options and the optional targets, so Run must follow a
// Read that returned true. Run loads the region data, then Answer goes one of three ways: a table
// on standard input, lines on standard input, or the numbers given as arguments.
class VerifyCommand : public Command {
public:
    // Each thread keeps two blocks of input and their results in flight: the memory grows with it.
    static constexpr unsigned long long MaxThreads = 256;

    const char* Name() const override { return "verify"; }
    std::string Help() const override { return VerifyHelp(); }
    std::vector<OptionRule> Options() const override
    {
        return WithWorkbookOptions(WithColumnOptions(WithAnswerOptions(
            WithFormatOptions(WithDocumentOptions({{"invalid-only", false}, {"threads", true}, HistoryOption})),
            AnswerOptionSet::All)));
    }

    bool Read(const ParsedArguments& arguments, std::string& error) override
    {
        if (!m_modes.Read(arguments, error))
            return false;
        m_options.format = &ChosenFormat(arguments);
        m_options.invalidOnly = arguments.Has("invalid-only");
        if (const auto threads = arguments.Value("threads")) {
            // Zero is refused just as 257 is: in m_options.threads a zero has another meaning,
            // which VerifyTable resolves to the number of usable cores.
            const auto count = ParseUnsigned(*threads, 1, MaxThreads);
            if (!count) {
                error = "--threads is a whole number from 1 to " + std::to_string(MaxThreads);
                return false;
            }
            m_options.threads = static_cast<std::size_t>(*count);
        }
        m_options.widened = m_modes.widened();
        if (!ReadAnswerOptions(arguments, m_options.answers, error) || !ReadColumnOptions(arguments, m_table, error) ||
            !ReadWorkbookOptions(arguments, m_workbook, error))
            return false;
        // A table and a workbook settle the layout themselves, so a format picked by its own
        // option is refused; a format without an option passes. With both --column and --xlsx the
        // message names --column.
        if ((m_table || m_workbook) && m_options.format->option) {
            error = "--" + std::string(m_options.format->option) + " does not go with " +
                    (m_table ? "--column, which writes the table" : "--xlsx, which writes a workbook");
            return false;
        }
        // Without --column the workbook holds the CSV lines.
        if (m_workbook && !m_table)
            m_options.format = FormatNamed("csv");
        m_numbers = arguments.operands;
        return true;
    }

    ExitStatus Run(const RegionData& region, OutputSink& out) override
    {
        // The rules that Answer hands on come from m_modes, so loading comes first, and a failure
        // ends the run before out gets a byte.
        if (!m_modes.Load(region, Name()))
            return ExitUsage;
        // Here out stays unused: Answer writes into the sink that WriteWorkbook supplies and fills
        // rows, which WriteWorkbook needs to parse that text again.
        if (m_workbook)
            return WriteWorkbook(Name(), *m_workbook,
                                 [this](OutputSink& sink, WorkbookRows& rows) { return Answer(sink, rows); });
        WorkbookRows rows;
        return Answer(out, rows);
    }

private:
    // The answers, written to out; rows is told how they are laid out.
    ExitStatus Answer(OutputSink& out, WorkbookRows& rows)
    {
        // The encoding is passed on by reference, for RunTable to fill in through a pointer.
        // Without a table, rows keeps its defaults: comma, header, UTF-8.
        if (m_table) {
            rows.delimiter = m_table->delimiter;
            rows.header = m_table->header;
            return VerifyTable(out, rows.encoding);
        }
        bool anyInvalid = false;
        if (m_numbers.empty()) {
            if (!VerifyAllLines(STDIN_FILENO, m_modes.rules(), m_options, out, anyInvalid))
                return ExitUsage;
        } else {
            LineVerifier verifier(m_modes.rules(), m_options);
            verifier.Begin();
            for (std::size_t i = 0; i < m_numbers.size(); ++i) {
                const std::string& number = m_numbers[i];
                // An argument is held to the limit of a line, as convert holds it.
                if (number.size() > MaxLineBytes) {
                    ReportOverlongArgument(Name(), i + 1, number.size());
                    verifier.RejectOverlong(number);
                } else {
                    verifier.Verify(number);
                }
                // The text goes out after each number and is then cleared, or the next Write would
                // repeat it.
                out.Write(verifier.out());
                verifier.out().clear();
            }
            anyInvalid = verifier.anyInvalid();
        }
        return anyInvalid ? ExitNotValid : ExitOk;
    }

    // The rows of a table on standard input, with the verdict columns appended.
    ExitStatus VerifyTable(OutputSink& out, TableEncoding& encoding)
    {
        TableLayout layout;
        layout.delimiter = m_table->delimiter;
        layout.normalize = m_options.answers.normalize;
        layout.age = m_options.answers.age;
        // Valid is given a region note and Invalid is not, so a table of invalid rows alone has no
        // use for the region column.
        layout.note = m_options.widened && !m_options.invalidOnly;
        VerifyOptions options = m_options;
        options.makeWriter = [layout](std::string& text) { return MakeTableColumnWriter(text, layout); };
        // One verifier per thread, sharing the place fragments of the first, and on threads
        // one more for the thread that writes.
        const std::size_t threads = m_options.threads ? m_options.threads : UsableCores();
        // With 4 threads the loop makes 5 verifiers, the last for the writing thread; with 1
        // thread it makes a single one. The unique_ptrs keep each verifier at its address while
        // the vector grows, which the references captured below rely on.
        std::vector<std::unique_ptr<LineVerifier>> verifiers;
        std::vector<RowAnswerer> answers;
        for (std::size_t i = 0; i < (threads > 1 ? threads + 1 : 1); ++i) {
            verifiers.push_back(std::make_unique<LineVerifier>(
                m_modes.rules(), options, verifiers.empty() ? nullptr : verifiers.front()->fragments()));
            std::string& own = verifiers.back()->out();
            answers.push_back({[&verifier = *verifiers.back(), &own](std::string_view value, std::string& answer) {
                                   // The verifier appends to its own text, or to answer's, lent to it.
                                   const bool lent = &answer != &own;
                                   // Swapping lends the buffer without a copy, and the second swap
                                   // gives both strings back. The length is taken after the first
                                   // swap, so text already in answer does not count: with 20 bytes
                                   // there and 7 appended, before is 20, the size 27 and the
                                   // result true.
                                   if (lent)
                                       own.swap(answer);
                                   const std::size_t before = own.size();
                                   verifier.Verify(value);
                                   const bool written = own.size() > before;
                                   if (lent)
                                       own.swap(answer);
                                   return written;
                               },
                               &own, verifiers.back().get()});
        }
        TableRun run{*m_table, AnswerColumnNames(layout), m_options.answers.mask, answers.back(), &encoding, {}};
        // The last answerer is already in run for the writing thread, so the worker threads get
        // those before it: the first 4 of 5. With one thread the list stays empty.
        if (threads > 1)
            run.threadAnswers.assign(answers.begin(), answers.end() - 1);
        const ExitStatus status = RunTable(STDIN_FILENO, Name(), run, out);
        if (status == ExitUsage)
            return status;
        bool anyInvalid = false;
        // Failures are noted in whichever verifier judged the row, so the flags are joined once
        // RunTable has returned.
        for (const auto& verifier : verifiers)
            anyInvalid = anyInvalid || verifier->anyInvalid();
        return anyInvalid || status == ExitNotValid ? ExitNotValid : ExitOk;
    }

    RegionModes m_modes;
    VerifyOptions m_options;
    std::optional<ColumnOptions> m_table;
    std::optional<WorkbookTarget> m_workbook;
    std::vector<std::string> m_numbers;
};

}  // namespace

std::unique_ptr<Command> MakeVerifyCommand() { return std::make_unique<VerifyCommand>(); }

}  // namespace velmora
