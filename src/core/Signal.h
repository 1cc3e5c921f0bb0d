// Lets a lower layer tell higher ones that something happened, without knowing who listens. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace glyph {

// Keeps one listener connected for as long as it lives. It may outlive the signal.
using Connection = std::shared_ptr<void>;

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    [[nodiscard]] Connection Connect(Listener listener) {
        auto connection = std::make_shared<Listener>(std::move(listener));
        std::erase_if(m_listeners, [](const auto& entry) { return entry.expired(); });
        m_listeners.push_back(connection);
        return connection;
    }

    // Calls the listeners in the order they connected. One that is disconnected meanwhile is not called, and one that
    // connects meanwhile waits for the next emission.
    void Emit(Args... args) const {
        for (const auto& entry : std::vector(m_listeners)) {
            if (const auto listener = entry.lock())
                (*listener)(args...);
        }
    }

private:
    std::vector<std::weak_ptr<Listener>> m_listeners;
};

} // namespace glyph
