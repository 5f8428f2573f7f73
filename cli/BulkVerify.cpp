#include "BulkVerify.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "Diagnostics.h"
#include "InputLines.h"
#include "LineVerifier.h"
#include "OrderedBlocks.h"
#include "velmora/region/BlockReader.h"

namespace velmora {

namespace {

// Small enough that a block and its results stay in the cache, large enough that handing it
// over costs next to nothing.
constexpr std::size_t BlockSize = 256 * 1024;
// 18-character numbers give up to about 6 times their size in JSON results.
constexpr std::size_t OutputPerBlock = 8 * BlockSize;

struct OverlongLine {
    std::size_t line;   // counted from 1 within the block
    std::size_t size;
};

// A block of whole lines (in buffer, taken from the reader), or one line too long for a block
// (its first bytes in overlongShown).
struct LineBlock {
    std::unique_ptr<char[]> buffer;
    std::string_view text;
    std::string overlongShown;
    bool overlong = false;
    std::size_t overlongSize = 0;
    std::string results;
    std::size_t lines = 0;
    std::vector<OverlongLine> overlongLines;
};

void VerifyBlock(LineBlock& block, LineVerifier& verifier)
{
    block.lines = 0;
    block.overlongLines.clear();
    if (block.overlong) {
        block.lines = 1;
        verifier.RejectOverlong(block.text);
    } else {
        ForEachInputLine(
            block.text,
            [&](std::string_view line) {
                ++block.lines;
                verifier.Verify(line);
            },
            [&](std::string_view line) {
                block.overlongLines.push_back({++block.lines, line.size()});
                verifier.RejectOverlong(line);
            });
    }
    // The verifier goes on with the block's old buffer, which keeps its capacity.
    block.results.swap(verifier.out());
    verifier.out().clear();
}

void ReportOverlong(std::size_t lineNumber, std::size_t size)
{
    ReportOverlongLine("verify", lineNumber, size);
}

}  // namespace

std::size_t UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = ::sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    return static_cast<std::size_t>(std::max(count, 1));
}

bool VerifyAllLines(int fd, const RegionRules& rules, const VerifyOptions& options, OutputSink& sink,
                    bool& anyInvalid)
{
    const std::size_t workers = options.threads ? options.threads : UsableCores();
    std::vector<std::unique_ptr<LineVerifier>> verifiers;
    for (std::size_t i = 0; i < workers; ++i) {
        verifiers.push_back(std::make_unique<LineVerifier>(
            rules, options, verifiers.empty() ? nullptr : verifiers.front()->fragments()));
        // Room for the results of a whole block, so that the output never moves while it grows;
        // pages are only taken as they are written.
        verifiers.back()->out().reserve(OutputPerBlock);
    }
    verifiers.front()->Begin();
    sink.Write(verifiers.front()->out());
    verifiers.front()->out().clear();

    BlockReader reader(fd, BlockSize, OverlongShownBytes);
    std::size_t linesBefore = 0;
    OrderedBlocks<LineBlock> blocks(
        workers, [&](std::size_t worker, LineBlock& block) { VerifyBlock(block, *verifiers[worker]); },
        [&](LineBlock& block) {
            if (block.overlong)
                ReportOverlong(linesBefore + 1, block.overlongSize);
            for (const OverlongLine& overlong : block.overlongLines)
                ReportOverlong(linesBefore + overlong.line, overlong.size);
            linesBefore += block.lines;
            sink.Write(block.results);
            // Someone typing gets each answer at once.
            if (reader.streaming())
                sink.Flush();
            return !sink.failed();
        });
    std::string_view text;
    bool read = true;
    while (!blocks.stopped()) {
        const BlockReader::Status status = reader.Next(text);
        if (status == BlockReader::Status::End)
            break;
        if (status == BlockReader::Status::Error) {
            read = false;
            break;
        }
        LineBlock& block = blocks.Free();
        block.overlong = status == BlockReader::Status::Overlong;
        block.overlongSize = reader.overlongSize();
        if (block.overlong) {
            block.overlongShown.assign(text);
            block.text = block.overlongShown;
        } else {
            block.buffer = reader.TakeBlock(std::move(block.buffer));
            block.text = text;
        }
        blocks.Submit();
    }
    blocks.Finish();
    if (!read)
        ReportError("verify", std::string("cannot read standard input: ") + std::strerror(reader.error()));
    for (const auto& verifier : verifiers)
        anyInvalid = anyInvalid || verifier->anyInvalid();
    return read;   // a failed output is the caller's to report
}

}  // namespace velmora
