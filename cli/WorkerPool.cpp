/*
 * Runs job 0 on the caller and each further job on the thread of the same index. Run publishes the
 * job, its counts and a new round number under m_mutex; workers wake on the changed round, and the
 * last one done wakes Run.
 */
#include "WorkerPool.h"

namespace velmora {

WorkerPool::WorkerPool(std::size_t threads)
{
    for (std::size_t i = 1; i <= threads; ++i)
        m_threads.emplace_back(&WorkerPool::Work, this, i);
}

WorkerPool::~WorkerPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_started.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::Run(std::size_t count, const std::function<void(std::size_t)>& job)
{
    if (count > 1) {
        const std::lock_guard lock(m_mutex);
        m_job = &job;
        m_count = count;
        m_pending = count - 1;
        ++m_round;
    }
    m_started.notify_all();
    if (count > 0)
        job(0);
    std::unique_lock lock(m_mutex);
    // The workers hold a pointer to the caller's job, so Run must not return before they finish.
    m_finished.wait(lock, [this, count] { return count <= 1 || m_pending == 0; });
}

void WorkerPool::Work(std::size_t index)
{
    unsigned long long done = 0;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_started.wait(lock, [&] { return m_stopping || m_round != done; });
        if (m_stopping)
            return;
        done = m_round;
        // Threads beyond the count sit the round out and are not in m_pending: with count 3, it is
        // 2, for threads 1 and 2.
        if (index >= m_count)
            continue;
        const auto* job = m_job;
        lock.unlock();
        (*job)(index);
        lock.lock();
        if (--m_pending == 0)
            m_finished.notify_one();
    }
}

}  // namespace velmora
