// Collects what is logged while it lives, so that a test can say which messages it expects.
#pragma once

#include "core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace glyph {

class LogCapture {
public:
    std::vector<std::string> Get(LogLevel level) const {
        const std::scoped_lock lock(m_mutex);
        return m_messages[static_cast<int>(level)];
    }
    std::vector<std::string> GetErrors() const { return Get(LogLevel::ERROR); }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_messages[3];
    LogListener m_listener{[this](LogLevel level, std::string_view message) {
        const std::scoped_lock lock(m_mutex);
        m_messages[static_cast<int>(level)].emplace_back(message);
    }};
};

} // namespace glyph
