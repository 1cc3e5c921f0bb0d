/*
 * Collects callbacks under a mutex and runs them in batches outside it.
 */
#include "core/MainThreadQueue.h"

#include "core/Log.h"

namespace glyph {

void MainThreadQueue::Post(std::function<void()> callback) {
    const std::scoped_lock lock(m_mutex);
    m_callbacks.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> callbacks;
    {
        // The lock ends before the callbacks run, so one of them may call Post; what it posts
        // waits for the next Drain.
        const std::scoped_lock lock(m_mutex);
        callbacks.swap(m_callbacks);
    }
    for (const auto& callback : callbacks)
        Log::Guard("A posted callback", callback);
}

} // namespace glyph
