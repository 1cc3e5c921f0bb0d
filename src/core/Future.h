// A result that arrives later, perhaps from another thread. A routine that awaits it resumes on the main thread.
#pragma once

#include "core/Routine.h"

#include <atomic>
#include <variant>

namespace glyph {

template <class T = void>
class Promise;

// Copies share one result.
template <class T = void>
class Future {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    struct State {
        std::atomic<bool> m_isClaimed = false;
        std::atomic<bool> m_isDone = false;
        std::optional<Value> m_value;
        std::exception_ptr m_error;
    };

public:
    bool GetIsDone() const { return m_state->m_isDone; }

    // Blocks until there is a result, and rethrows a failure. A routine awaits the future instead.
    T Get() const {
        m_state->m_isDone.wait(false);
        if (m_state->m_error)
            std::rethrow_exception(m_state->m_error);
        if constexpr (!std::is_void_v<T>)
            return *m_state->m_value;
    }

    auto operator co_await() const {
        struct Awaiter final : Wait {
            explicit Awaiter(Future future) : m_future(std::move(future)) {}
            bool GetIsOver(FrameTime) override { return m_future.GetIsDone(); }
            bool await_ready() { return m_future.GetIsDone(); }
            T await_resume() { return m_future.Get(); }

            Future m_future;
        };
        return Awaiter(*this);
    }

private:
    friend class Promise<T>;
    Future() = default;

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The giving end of a Future. Any thread may settle it, and the first to do so wins.
template <class T>
class Promise {
public:
    Future<T> GetFuture() const { return m_future; }

    template <class... Args>
    void Resolve(Args&&... value) const {
        Settle([&](auto& state) { state.m_value.emplace(std::forward<Args>(value)...); });
    }
    void Reject(std::exception_ptr error) const {
        Settle([&](auto& state) { state.m_error = std::move(error); });
    }

private:
    void Settle(auto store) const {
        auto& state = *m_future.m_state;
        if (state.m_isClaimed.exchange(true))
            return;
        store(state);
        state.m_isDone = true;
        state.m_isDone.notify_all();
    }

    Future<T> m_future;
};

// A future that has its result from the start, for an answer that needs no waiting.
template <class T>
Future<T> MakeReadyFuture(T value) {
    const Promise<T> promise;
    promise.Resolve(std::move(value));
    return promise.GetFuture();
}

} // namespace glyph
