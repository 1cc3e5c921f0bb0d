// Routines: coroutines that run a step each frame on the main thread.
//
//     Routine Toast::Show(std::string text) {
//         co_await FadeIn();          // another routine, run as part of this one
//         co_await WaitSeconds(2);
//     }
//
// A routine does nothing until it is awaited or given to a Scheduler. It takes its arguments by value and is never a
// capturing lambda, since it outlives the call that made it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace glyph {

struct FrameTime {
    float m_scaled = 0;
    float m_real = 0;
};

template <class T>
class TaskResult {
public:
    void return_value(T value) { m_value = std::move(value); }
    T Take() { return std::move(*m_value); }

private:
    std::optional<T> m_value;
};

template <>
class TaskResult<void> {
public:
    void return_void() {}
    void Take() {}
};

// A routine with a result. What it throws reaches whoever awaits it, and the log when nobody does.
template <class T>
class [[nodiscard]] Task {
public:
    struct promise_type : TaskResult<T> {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept {
                return self.promise().m_caller;
            }
        };

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void unhandled_exception() { m_error = std::current_exception(); }

        std::coroutine_handle<> m_caller = std::noop_coroutine();
        std::exception_ptr m_error;
    };

    Task(Task&& other) noexcept : m_frame(std::exchange(other.m_frame, {})) {}
    ~Task() {
        if (m_frame)
            m_frame.destroy();
    }

    bool await_ready() const { return m_frame.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller) {
        m_frame.promise().m_caller = caller;
        return m_frame;
    }
    T await_resume() {
        if (m_frame.promise().m_error)
            std::rethrow_exception(m_frame.promise().m_error);
        return m_frame.promise().Take();
    }

private:
    explicit Task(std::coroutine_handle<promise_type> frame) : m_frame(frame) {}

    std::coroutine_handle<promise_type> m_frame;
};

using Routine = Task<void>;

// The base of all that a routine can wait for. It is asked once a frame, from the next frame on.
class Wait {
public:
    virtual bool GetIsOver(FrameTime frame) = 0;

    bool await_ready() { return false; }
    void await_suspend(std::coroutine_handle<> waiting);
    void await_resume() {}

protected:
    ~Wait() = default;
};

class NextFrame final : public Wait {
public:
    bool GetIsOver(FrameTime) override { return true; }
};

template <float FrameTime::*CLOCK>
class TimedWait final : public Wait {
public:
    explicit TimedWait(float seconds) : m_remaining(seconds) {}
    bool GetIsOver(FrameTime frame) override { return (m_remaining -= frame.*CLOCK) <= 0; }

private:
    float m_remaining;
};
using WaitSeconds = TimedWait<&FrameTime::m_scaled>;
using WaitRealSeconds = TimedWait<&FrameTime::m_real>;

// Does not wait at all when the condition already holds. Capture by reference: the routine's frame outlives the wait.
template <class Condition>
class WaitUntil final : public Wait {
public:
    explicit WaitUntil(Condition condition) : m_condition(std::move(condition)) {}
    bool GetIsOver(FrameTime) override { return m_condition(); }
    bool await_ready() { return m_condition(); }

private:
    Condition m_condition;
};

class Fiber;

// Names a started routine, and is harmless once that has ended. Awaiting it waits for the end.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool GetIsRunning() const;
    // A routine that is stopped from within runs on to its next wait, and ends there.
    void Stop() const;

    auto operator co_await() const {
        return WaitUntil([routine = *this] { return !routine.GetIsRunning(); });
    }

private:
    friend class Scheduler;
    explicit RoutineHandle(std::weak_ptr<Fiber> fiber) : m_fiber(std::move(fiber)) {}

    std::weak_ptr<Fiber> m_fiber;
};

// Runs routines in the order they were started. They end with it.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the first step before it returns, so the routine may be over already.
    RoutineHandle Start(Routine routine);

    // A routine started between these two calls takes its second step in the next frame.
    void BeginFrame() { ++m_frame; }
    void Resume(FrameTime frame);

    void Tick(FrameTime frame) {
        BeginFrame();
        Resume(frame);
    }

private:
    std::vector<std::shared_ptr<Fiber>> m_fibers;
    uint64_t m_frame = 0;
};

} // namespace glyph
