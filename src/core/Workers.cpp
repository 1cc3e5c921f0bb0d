/*
 * Runs jobs on a shared pool whose threads are started as work piles up. Post queues a job, and
 * WaitUntilIdle blocks until none is queued or running. ForEach spreads indexes over the pool and
 * the calling thread, which share a Batch and claim the next index from its atomic counter.
 */
#include "core/Workers.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace glyph {
namespace {

// One core is left to the main thread.
const unsigned THREAD_COUNT = std::clamp(std::thread::hardware_concurrency(), 3u, 9u) - 1;

class Pool {
public:
    static Pool& Get() {
        static Pool pool;
        return pool;
    }

    void Post(std::function<void()> job) {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back(std::move(job));
        // The count covers queued and running jobs, so a thread is added only when there are more
        // jobs than threads.
        if (++m_unfinished > m_threads.size() && m_threads.size() < THREAD_COUNT)
            m_threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        m_posted.notify_one();
    }

    void WaitUntilIdle() {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [this] { return m_unfinished == 0; });
    }

private:
    void Work(const std::stop_token& stop) {
        std::unique_lock lock(m_mutex);
        // The wait also returns true when stopped with jobs still queued, so the second test makes
        // the thread leave them.
        while (m_posted.wait(lock, stop, [this] { return !m_jobs.empty(); }) && !stop.stop_requested()) {
            auto job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            // Destroys the job and its captures while the mutex is free, and before the job counts
            // as finished.
            std::exchange(job, nullptr)();
            lock.lock();
            if (--m_unfinished == 0)
                m_finished.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_posted;
    std::condition_variable m_finished;
    std::deque<std::function<void()>> m_jobs;
    size_t m_unfinished = 0;
    // Declared last and so destroyed first: the threads are stopped and joined while the mutex and
    // queue still exist.
    std::vector<std::jthread> m_threads;
};

// Shared with the pool, because a thread may get to it only after the others have done everything.
struct Batch {
    explicit Batch(size_t count) : m_errors(count), m_count(count) {}

    // The job belongs to ForEach's caller. A thread that arrives after ForEach has returned finds
    // no index left and does not touch the pointer.
    void Work(const std::function<void(size_t)>* job) {
        for (size_t index = m_next++; index < m_count; index = m_next++) {
            try {
                (*job)(index);
            } catch (...) {
                m_errors[index] = std::current_exception();
            }
            if (++m_done == m_count)
                m_finished.Resolve();
        }
    }

    std::vector<std::exception_ptr> m_errors;
    size_t m_count;
    std::atomic<size_t> m_next = 0;
    std::atomic<size_t> m_done = 0;
    Promise<> m_finished;
};

} // namespace

void Workers::ForEach(size_t count, const std::function<void(size_t)>& job) {
    if (count == 0)
        return;
    const auto batch = std::make_shared<Batch>(count);
    // Starts at 1 because the calling thread works too, so the batch gets done even if every pool
    // thread is busy.
    for (size_t i = 1; i < std::min<size_t>(count, THREAD_COUNT); ++i)
        Post([batch, job = &job] { batch->Work(job); });
    batch->Work(&job);
    batch->m_finished.GetFuture().Get();
    // Of several errors, the one with the lowest index is thrown, after all the indexes have been
    // tried.
    for (const auto& error : std::exchange(batch->m_errors, {})) {
        if (error)
            std::rethrow_exception(error);
    }
}

void Workers::WaitUntilIdle() {
    Pool::Get().WaitUntilIdle();
}

void Workers::Post(std::function<void()> job) {
    Pool::Get().Post(std::move(job));
}

} // namespace glyph
