/*
 * Drives coroutines one step a frame. Scheduler::Start wraps a routine in a Fiber and steps it at
 * once, and Resume steps those started in earlier frames. When a coroutine awaits a Wait, however
 * deeply nested, SuspendCurrent records both in the fiber being stepped, and a later Step resumes
 * there once the wait is over. Handles hold weak references, so they do not keep a fiber alive.
 */
#include "core/Routine.h"

#include "core/Log.h"

namespace glyph {

// One started routine, with the chain of routines that it is awaiting.
class Fiber {
public:
    Fiber(Routine routine, uint64_t frame) : m_routine(std::move(routine)), m_startFrame(frame) {
        m_innermost = m_routine->await_suspend(std::noop_coroutine());
    }

    static void SuspendCurrent(Wait& wait, std::coroutine_handle<> waiting) {
        s_current->m_wait = &wait;
        s_current->m_innermost = waiting;
    }

    bool GetIsRunning() const { return !m_isStopped; }
    uint64_t GetStartFrame() const { return m_startFrame; }

    void Step(FrameTime frame) {
        if (m_isStopped)
            return;
        // Put back below, because a routine may start another, whose first step then runs inside
        // this one.
        Fiber* const outer = std::exchange(s_current, this);
        m_isStepping = true;
        try {
            // The first step has no wait yet, so it resumes whatever the frame time is.
            if (!m_wait || m_wait->GetIsOver(frame))
                m_innermost.resume();
            if (m_routine->await_ready()) {
                m_isStopped = true;
                // Rethrows what the routine threw, so that the handler below logs it.
                m_routine->await_resume();
            }
        } catch (const std::exception& error) {
            m_isStopped = true;
            Log::Error("A routine failed: {}", error.what());
        }
        m_isStepping = false;
        s_current = outer;
        if (m_isStopped)
            m_routine.reset();
    }

    void Stop() {
        // During a step the coroutine's frame is still in use, so Step destroys it afterwards.
        if (!std::exchange(m_isStopped, true) && !m_isStepping)
            m_routine.reset();
    }

private:
    static inline Fiber* s_current = nullptr;

    std::optional<Routine> m_routine;
    std::coroutine_handle<> m_innermost;
    Wait* m_wait = nullptr;
    uint64_t m_startFrame;
    bool m_isStepping = false;
    bool m_isStopped = false;
};

void Wait::await_suspend(std::coroutine_handle<> waiting) {
    Fiber::SuspendCurrent(*this, waiting);
}

bool RoutineHandle::GetIsRunning() const {
    const auto fiber = m_fiber.lock();
    return fiber && fiber->GetIsRunning();
}

void RoutineHandle::Stop() const {
    if (const auto fiber = m_fiber.lock())
        fiber->Stop();
}

Scheduler::~Scheduler() {
    // By index, as in Resume: unwinding a routine's locals may start another.
    for (size_t i = 0; i < m_fibers.size(); ++i)
        m_fibers[i]->Stop();
}

RoutineHandle Scheduler::Start(Routine routine) {
    const auto fiber = std::make_shared<Fiber>(std::move(routine), m_frame);
    m_fibers.push_back(fiber);
    fiber->Step({});
    return RoutineHandle(fiber);
}

void Scheduler::Resume(FrameTime frame) {
    for (size_t i = 0; i < m_fibers.size(); ++i) {
        // Fibers appended during this loop carry the current frame number and are passed over.
        if (m_fibers[i]->GetStartFrame() < m_frame)
            m_fibers[i]->Step(frame);
    }
    std::erase_if(m_fibers, [](const auto& fiber) { return !fiber->GetIsRunning(); });
}

} // namespace glyph
