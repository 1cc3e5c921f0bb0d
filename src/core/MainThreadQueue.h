// Callbacks that any thread posts and the main thread runs.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace glyph {

class MainThreadQueue {
public:
    void Post(std::function<void()> callback);

    // Runs what was posted before this call, in order. A callback that throws is logged, and the rest still run.
    void Drain();

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_callbacks;
};

} // namespace glyph
