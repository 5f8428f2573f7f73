#include "BulkVerify.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Diagnostics.h"
#include "InputLines.h"
#include "LineVerifier.h"
#include "WorkerPool.h"
#include "velmora/region/BlockReader.h"

namespace velmora {

namespace {

// Small enough that the blocks stay in the cache and few pages are ever touched, large
// enough that handing them to the workers costs next to nothing.
constexpr std::size_t BlockPerWorker = 256 * 1024;
// 18-character numbers give up to about 6 times their size in JSON results.
constexpr std::size_t OutputPerWorker = 8 * BlockPerWorker;
// Below this a block is not worth a second thread.
constexpr std::size_t SmallestSplit = 64 * 1024;

struct OverlongLine {
    std::size_t line;   // counted from 1 within the part
    std::size_t size;
};

struct Part {
    std::string_view text;
    std::size_t lines = 0;
    std::vector<OverlongLine> overlong;
};

void VerifyPart(Part& part, LineVerifier& verifier)
{
    ForEachInputLine(
        part.text,
        [&](std::string_view line) {
            ++part.lines;
            verifier.Verify(line);
        },
        [&](std::string_view line) {
            part.overlong.push_back({++part.lines, line.size()});
            verifier.RejectOverlong(line);
        });
}

// Cuts text into up to count parts of about equal size, each ending after an LF.
std::vector<Part> SplitLines(std::string_view text, std::size_t count)
{
    std::vector<Part> parts;
    std::size_t begin = 0;
    for (std::size_t i = 1; i < count && text.size() >= SmallestSplit; ++i) {
        const std::size_t target = std::max(begin, text.size() * i / count);
        const void* lf = std::memchr(text.data() + target, '\n', text.size() - target);
        if (!lf)
            break;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - text.data()) + 1;
        parts.emplace_back().text = text.substr(begin, end - begin);
        begin = end;
    }
    parts.emplace_back().text = text.substr(begin);
    return parts;
}

// The cores this process may run on (taskset narrows them), at most eight.
std::size_t UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return std::clamp<std::size_t>(static_cast<std::size_t>(count), 1, 8);
}

void ReportOverlong(std::size_t lineNumber, std::size_t size)
{
    ReportOverlongLine("verify", lineNumber, size);
}

}  // namespace

bool VerifyAllLines(int fd, const RegionRules& rules, const VerifyOptions& options, OutputSink& sink,
                    bool& anyInvalid)
{
    WorkerPool pool(UsableCores() - 1);
    const std::size_t workers = pool.workers();
    std::vector<std::unique_ptr<LineVerifier>> verifiers;
    for (std::size_t i = 0; i < workers; ++i) {
        verifiers.push_back(std::make_unique<LineVerifier>(
            rules, options, verifiers.empty() ? nullptr : verifiers.front()->fragments()));
        // Room for the results of a whole part, so that the output never moves while it grows;
        // pages are only taken as they are written.
        verifiers.back()->out().reserve(OutputPerWorker);
    }

    const auto collectVerdicts = [&] {
        for (const auto& verifier : verifiers)
            anyInvalid = anyInvalid || verifier->anyInvalid();
    };
    verifiers.front()->Begin();
    sink.Write(verifiers.front()->out());
    verifiers.front()->out().clear();
    BlockReader reader(fd, workers * BlockPerWorker, OverlongShownBytes);
    std::size_t linesBefore = 0;
    std::string_view text;
    while (!sink.failed()) {
        switch (reader.Next(text)) {
        case BlockReader::Status::Lines: {
            std::vector<Part> parts = SplitLines(text, workers);
            pool.Run(parts.size(), [&](std::size_t i) { VerifyPart(parts[i], *verifiers[i]); });
            for (std::size_t i = 0; i < parts.size(); ++i) {
                for (const OverlongLine& overlong : parts[i].overlong)
                    ReportOverlong(linesBefore + overlong.line, overlong.size);
                linesBefore += parts[i].lines;
                sink.Write(verifiers[i]->out());
                verifiers[i]->out().clear();
            }
            if (reader.streaming())
                sink.Flush();
            break;
        }
        case BlockReader::Status::Overlong:
            ReportOverlong(++linesBefore, reader.overlongSize());
            verifiers[0]->RejectOverlong(text);
            sink.Write(verifiers[0]->out());
            verifiers[0]->out().clear();
            break;
        case BlockReader::Status::End:
            collectVerdicts();
            return true;
        case BlockReader::Status::Error:
            ReportError("verify", std::string("cannot read standard input: ") + std::strerror(reader.error()));
            return false;
        }
    }
    collectVerdicts();   // output failed: the caller reports it
    return true;
}

}  // namespace velmora
