#pragma once
// Blocks of input worked on by several threads and written in the order they were read. The
// caller's thread reads and hands blocks over, worker threads take the next block as soon as
// they are free, and one thread writes each block's result as soon as it and every block
// before it are done: reading, judging and writing overlap, and no thread waits for a round of
// blocks to finish. With one worker everything happens on the caller's thread, in turn.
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
    // once); write(block) runs on one thread, in input order, and gives false to stop the run.
    OrderedBlocks(std::size_t workers, std::function<void(std::size_t, Block&)> work,
                  std::function<bool(Block&)> write)
        : m_work(std::move(work)), m_write(std::move(write)), m_slots(workers > 1 ? 2 * workers + 2 : 1)
    {
        if (workers <= 1)
            return;
        for (std::size_t i = 0; i < workers; ++i)
            m_threads.emplace_back(&OrderedBlocks::Work, this, i);
        m_writer = std::thread(&OrderedBlocks::WriteInOrder, this);
    }
    ~OrderedBlocks() { Finish(); }
    OrderedBlocks(const OrderedBlocks&) = delete;
    OrderedBlocks& operator=(const OrderedBlocks&) = delete;

    // The next block to fill, once it is free; then Submit() it.
    Block& Free()
    {
        std::unique_lock lock(m_mutex);
        Slot& slot = m_slots[m_filled % m_slots.size()];
        m_changed.wait(lock, [&] { return slot.state == State::Free; });
        return slot.block;
    }
    void Submit()
    {
        if (!m_writer.joinable()) {
            Block& block = m_slots.front().block;
            m_work(0, block);
            m_stopped = m_stopped || !m_write(block);
            return;
        }
        {
            const std::lock_guard lock(m_mutex);
            m_slots[m_filled % m_slots.size()].state = State::Ready;
            ++m_filled;
        }
        m_changed.notify_all();
    }
    // Whether a write asked to stop; the caller then submits no more.
    bool stopped()
    {
        const std::lock_guard lock(m_mutex);
        return m_stopped;
    }
    // Waits until every block submitted is written, and ends the threads.
    void Finish()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finishing = true;
        }
        m_changed.notify_all();
        if (m_writer.joinable())
            m_writer.join();
        for (std::thread& thread : m_threads)
            thread.join();
        m_threads.clear();
    }

private:
    enum class State { Free, Ready, Done };
    struct Slot {
        Block block;
        State state = State::Free;
    };

    void Work(std::size_t worker)
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [&] { return m_taken < m_filled || (m_written == m_filled && m_finishing); });
            if (m_taken == m_filled)
                return;
            Slot& slot = m_slots[m_taken++ % m_slots.size()];
            lock.unlock();
            m_work(worker, slot.block);
            lock.lock();
            slot.state = State::Done;
            m_changed.notify_all();
        }
    }

    void WriteInOrder()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            Slot& slot = m_slots[m_written % m_slots.size()];
            m_changed.wait(lock, [&] { return (m_written < m_filled && slot.state == State::Done) ||
                                              (m_written == m_filled && m_finishing); });
            if (m_written == m_filled) {
                m_changed.notify_all();   // the workers end too
                return;
            }
            lock.unlock();
            const bool more = !m_stopped && m_write(slot.block);
            lock.lock();
            m_stopped = m_stopped || !more;
            slot.state = State::Free;
            ++m_written;
            m_changed.notify_all();
        }
    }

    std::function<void(std::size_t, Block&)> m_work;
    std::function<bool(Block&)> m_write;
    std::vector<Slot> m_slots;
    std::vector<std::thread> m_threads;
    std::thread m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    // Counts of blocks: submitted, taken by a worker, written.
    std::size_t m_filled = 0;
    std::size_t m_taken = 0;
    std::size_t m_written = 0;
    bool m_finishing = false;
    bool m_stopped = false;
};

}  // namespace velmora
