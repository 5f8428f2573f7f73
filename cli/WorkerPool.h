#pragma once
// Threads that live as long as the pool and take one job each at a time, so that a bulk run
// does not start threads for every block.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace velmora {

class WorkerPool {
public:
    // threads besides the caller, which always does the first job itself.
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t workers() const { return m_threads.size() + 1; }
    // Calls job(0) here and job(1) ... job(count - 1) on the pool's threads, and returns when all
    // are done. count is at most workers().
    void Run(std::size_t count, const std::function<void(std::size_t)>& job);

private:
    void Work(std::size_t index);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started;
    std::condition_variable m_finished;
    const std::function<void(std::size_t)>* m_job = nullptr;
    std::size_t m_count = 0;
    std::size_t m_pending = 0;
    unsigned long long m_round = 0;
    bool m_stopping = false;
};

}  // namespace velmora
