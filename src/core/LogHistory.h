// The distinct lines of the log, oldest first, for a player to send with a request for help. Any thread may use it.
#pragma once

#include "core/Log.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_set>

namespace glyph {

class LogHistory {
public:
    // Beyond this the oldest lines are forgotten.
    static constexpr size_t MAX_BYTES = 256 * 1024;

    LogHistory();

    std::string GetErrorString() const;
    // Even when the same line is there already.
    void AppendErrorString(std::string_view line);

private:
    void Append(std::string line);

    mutable std::mutex m_mutex;
    std::deque<std::string> m_lines;
    std::unordered_set<std::string> m_distinct;
    size_t m_bytes = 0;
    LogListener m_listener;
};

} // namespace glyph
