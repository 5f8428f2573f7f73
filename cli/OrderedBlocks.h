#pragma once
// Blocks of input worked on by several threads and written in the order they were read.
// Run() lets the worker threads read in turn themselves, the caller's thread being one of
// them. A block is written by the thread that finishes it, together with the blocks after it
// that are done already, once every block before it is written: no thread stands by to read or
// write, no thread is woken that has nothing to do, and no round of blocks waits for its
// slowest. With one worker everything happens on the caller's thread, in turn.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

template <typename Block>
class OrderedBlocks {
public:
    // work(worker, block) runs on worker 0 .. workers - 1 (the same worker never runs twice at
    // once); write(block) runs on one thread at a time, in input order, and gives false to stop
    // the run. A block for each worker and two more are in flight: the others go on while one
    // worker is slow, and the memory of the blocks stays small.
    OrderedBlocks(std::size_t workers, std::function<void(std::size_t, Block&)> work,
                  std::function<bool(Block&)> write)
        : m_workers(workers > 1 ? workers : 1), m_work(std::move(work)), m_write(std::move(write)),
          m_slots(m_workers > 1 ? m_workers + 2 : 1)
    {
    }
    OrderedBlocks(const OrderedBlocks&) = delete;
    OrderedBlocks& operator=(const OrderedBlocks&) = delete;

    // The threads read: read(block) fills the next block, on one thread at a time and in
    // input order, and gives false at the end of the input. Returns once every block read is
    // written, or a write asked to stop.
    void Run(const std::function<bool(Block&)>& read)
    {
        if (m_workers == 1) {
            Block& block = m_slots.front().block;
            while (!m_stopped && read(block)) {
                m_work(0, block);
                m_stopped = !m_write(block);
            }
            return;
        }
        for (std::size_t i = 1; i < m_workers; ++i)
            m_threads.emplace_back(&OrderedBlocks::ReadInTurn, this, i, std::cref(read));
        ReadInTurn(0, read);
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    enum class State { Free, Filling, Done };
    struct Slot {
        Block block;
        State state = State::Free;
    };

    // A worker of Run(): reads the next block when no other thread is reading.
    void ReadInTurn(std::size_t worker, const std::function<bool(Block&)>& read)
    {
        for (;;) {
            std::size_t number = 0;
            {
                const std::lock_guard reading(m_reading);
                std::unique_lock lock(m_mutex);
                if (m_ended || m_stopped)
                    return;
                number = m_filled;
                Slot& slot = m_slots[number % m_slots.size()];
                m_freed.wait(lock, [&] { return slot.state == State::Free; });
                slot.state = State::Filling;
                lock.unlock();
                const bool more = read(slot.block);
                lock.lock();
                if (!more) {
                    slot.state = State::Free;
                    m_ended = true;
                    return;
                }
                ++m_filled;
            }
            m_work(worker, m_slots[number % m_slots.size()].block);
            std::unique_lock lock(m_mutex);
            Done(lock, number);
        }
    }

    // Block number is done: writes it and the done blocks after it, unless a block before it
    // is not done yet (its thread writes them all) or another thread is writing (it goes on
    // with this one before it stops).
    void Done(std::unique_lock<std::mutex>& lock, std::size_t number)
    {
        m_slots[number % m_slots.size()].state = State::Done;
        if (m_writing)
            return;
        m_writing = true;
        for (;;) {
            Slot& slot = m_slots[m_written % m_slots.size()];
            if (m_written == m_filled || slot.state != State::Done)
                break;
            const bool stopped = m_stopped;
            lock.unlock();
            const bool more = !stopped && m_write(slot.block);
            lock.lock();
            m_stopped = !more;
            slot.state = State::Free;
            ++m_written;
            // Only the thread that fills blocks ever waits for a free one.
            m_freed.notify_one();
        }
        m_writing = false;
    }

    const std::size_t m_workers;
    std::function<void(std::size_t, Block&)> m_work;
    std::function<bool(Block&)> m_write;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_freed;       // a block was written
    // Held by the thread of Run() that reads; m_ended is true once the input has ended.
    std::mutex m_reading;
    bool m_ended = false;
    // Counts of blocks: read, written.
    std::size_t m_filled = 0;
    std::size_t m_written = 0;
    bool m_writing = false;   // a thread is writing the blocks that are done
    bool m_stopped = false;
};

}  // namespace velmora
