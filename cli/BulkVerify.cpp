#include "BulkVerify.h"

#include <sched.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "Diagnostics.h"
#include "InputLines.h"
#include "LineVerifier.h"
#include "OrderedBlocks.h"
#include "velmora/region/BlockReader.h"
#include "velmora/region/FileBlocks.h"

namespace velmora {

namespace {

// A block and its results stay in a core's cache, and handing it over costs next to nothing
// against judging its lines. Read in turn (from a pipe), a block must hold the longest line
// that is verified, with its line break.
constexpr std::size_t BlockSize = 128 * 1024;
static_assert(BlockSize > MaxLineBytes + 2);
// 18-character numbers give up to about 7 times their size in JSON results: the results of a
// block seldom outgrow this, so that the memory of a run stays what its first blocks took.
constexpr std::size_t OutputPerBlock = 8 * BlockSize;

struct OverlongLine {
    std::size_t line;   // counted from 1 within the block
    std::size_t size;
};

// The lines of a block: whole lines in text, then perhaps one too long to hold (longSize > 0),
// of which longShown holds the first bytes.
struct LineBlock {
    std::size_t number = 0;                // of a file read in numbered blocks
    std::unique_ptr<char[]> buffer;        // that text lies in
    std::string_view text;
    std::string longShown;
    std::size_t longSize = 0;
    int readError = 0;
    std::string results;
    std::size_t lines = 0;
    std::vector<OverlongLine> overlongLines;
};

void VerifyBlock(LineBlock& block, LineVerifier& verifier)
{
    block.lines = 0;
    block.overlongLines.clear();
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
    if (block.longSize > 0) {
        block.overlongLines.push_back({++block.lines, block.longSize});
        verifier.RejectOverlong(block.longShown);
    }
    // The verifier goes on with the block's old buffer, which keeps its capacity.
    if (block.results.capacity() < OutputPerBlock)
        block.results.reserve(OutputPerBlock);
    block.results.swap(verifier.out());
    verifier.out().clear();
}

// Reads a block of a regular file, on the worker's own thread, and judges its lines.
void ReadAndVerifyBlock(const FileBlocks& file, LineBlock& block, LineVerifier& verifier)
{
    if (!block.buffer)
        block.buffer.reset(new char[file.bufferSize()]);
    FileBlocks::Lines lines;
    lines.longShown.swap(block.longShown);
    block.readError = 0;
    if (!file.Read(block.number, block.buffer.get(), lines, block.readError)) {
        block.results.clear();
        return;
    }
    block.text = lines.text;
    block.longShown.swap(lines.longShown);
    block.longSize = lines.longSize;
    VerifyBlock(block, verifier);
}

// Takes the next block of BlockReader, which reads in turn. False at the end of the input; a
// read error gives a block that ends the run once the blocks before it are written.
bool TakeNextBlock(BlockReader& reader, LineBlock& block)
{
    std::string_view text;
    const BlockReader::Status status = reader.Next(text);
    if (status == BlockReader::Status::End)
        return false;
    block.readError = status == BlockReader::Status::Error ? reader.error() : 0;
    if (block.readError)
        return true;
    if (status == BlockReader::Status::Overlong) {
        block.text = {};
        block.longShown.assign(text);
        block.longSize = reader.overlongSize();
    } else {
        block.buffer = reader.TakeBlock(std::move(block.buffer));
        block.text = text;
        block.longSize = 0;
    }
    return true;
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

    // A regular file is read by the workers at once, each its own blocks; anything else in
    // turn, by the worker whose turn it is.
    const FileBlocks file(fd, BlockSize, MaxLineBytes, OverlongShownBytes);
    std::optional<BlockReader> reader;
    if (!file.usable())
        reader.emplace(fd, BlockSize, OverlongShownBytes);
    const bool streaming = reader && reader->streaming();
    int readError = 0;
    std::size_t linesBefore = 0;
    OrderedBlocks<LineBlock> blocks(
        workers,
        [&](std::size_t worker, LineBlock& block) {
            if (file.usable())
                ReadAndVerifyBlock(file, block, *verifiers[worker]);
            else if (!block.readError)
                VerifyBlock(block, *verifiers[worker]);
        },
        [&](LineBlock& block) {
            if (block.readError) {
                readError = block.readError;
                return false;
            }
            for (const OverlongLine& overlong : block.overlongLines)
                ReportOverlong(linesBefore + overlong.line, overlong.size);
            linesBefore += block.lines;
            sink.Write(block.results);
            // Someone typing gets each answer at once.
            if (streaming)
                sink.Flush();
            return !sink.failed();
        });
    std::size_t next = 0;
    bool failed = false;
    blocks.Run([&](LineBlock& block) {
        if (reader) {
            if (failed || !TakeNextBlock(*reader, block))
                return false;
            failed = block.readError != 0;
            return true;
        }
        if (next == file.count())
            return false;
        block.number = next++;
        return true;
    });
    file.SeekToEnd();
    if (readError)
        ReportError("verify", std::string("cannot read standard input: ") + std::strerror(readError));
    for (const auto& verifier : verifiers)
        anyInvalid = anyInvalid || verifier->anyInvalid();
    return readError == 0;   // a failed output is the caller's to report
}

}  // namespace velmora
