// Blocks judged on several threads come out in the order they went in, read by the threads in
// turn, and a write that fails stops the run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "OrderedBlocks.h"

using namespace velmora;

namespace {

constexpr std::size_t BlockCount = 2000;

struct Block {
    std::size_t number = 0;
    std::size_t result = 0;
};

// The work of each block: uneven, so that later blocks often finish first.
class Recorder {
public:
    explicit Recorder(std::size_t workers) : m_busy(workers)
    {
        for (auto& busy : m_busy)
            busy = false;
    }

    void Work(std::size_t worker, Block& block)
    {
        ASSERT_LT(worker, m_busy.size());
        EXPECT_FALSE(m_busy[worker].exchange(true)) << "worker " << worker << " runs twice at once";
        if (block.number % 7 == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(block.number % 3 * 50));
        block.result = block.number * 3 + 1;
        m_busy[worker] = false;
    }

    // Stops after the block numbered stopAt.
    bool Write(const Block& block, std::size_t stopAt = BlockCount)
    {
        EXPECT_EQ(block.result, block.number * 3 + 1);
        written.push_back(block.number);
        return block.number != stopAt;
    }

    std::vector<std::size_t> written;

private:
    std::vector<std::atomic<bool>> m_busy;
};

std::vector<std::size_t> InOrder(std::size_t count)
{
    std::vector<std::size_t> numbers(count);
    for (std::size_t i = 0; i < count; ++i)
        numbers[i] = i;
    return numbers;
}

TEST(OrderedBlocks, ThreadsReadingInTurnWriteInOrder)
{
    for (const std::size_t workers : {1u, 2u, 3u, 8u}) {
        SCOPED_TRACE(workers);
        Recorder run(workers);
        std::size_t next = 0;
        OrderedBlocks<Block> blocks(
            workers, [&](std::size_t worker, Block& block) { run.Work(worker, block); },
            [&](Block& block) { return run.Write(block); });
        blocks.Run([&](Block& block) {
            if (next == BlockCount)
                return false;
            block.number = next++;
            return true;
        });
        EXPECT_EQ(run.written, InOrder(BlockCount));
    }
}

TEST(OrderedBlocks, AFailedWriteStopsTheRun)
{
    constexpr std::size_t StopAt = 500;
    for (const std::size_t workers : {1u, 4u}) {
        SCOPED_TRACE(workers);
        Recorder run(workers);
        std::size_t read = 0;
        OrderedBlocks<Block> blocks(
            workers, [&](std::size_t worker, Block& block) { run.Work(worker, block); },
            [&](Block& block) { return run.Write(block, StopAt); });
        blocks.Run([&](Block& block) {
            block.number = read++;
            return true;   // an endless input
        });
        EXPECT_EQ(run.written, InOrder(StopAt + 1));
        // No more than the blocks in flight are read after the one that failed.
        EXPECT_LE(read, StopAt + 1 + 2 * workers);
    }
}

}  // namespace
