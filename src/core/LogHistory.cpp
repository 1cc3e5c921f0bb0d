/*
 * Gathers log messages, through a listener, and lines appended directly into one queue, with the
 * oldest dropped once the byte limit is passed. Both routes take the mutex and end in Append.
 */
#include "core/LogHistory.h"

#include <fmt/format.h>

namespace glyph {

// m_listener is declared last, so the mutex and containers exist before the first message and
// outlive the last.
LogHistory::LogHistory()
    : m_listener([this](LogLevel level, std::string_view message) {
          static constexpr const char* LEVEL_NAMES[] = {"Log", "Warning", "Error"};
          std::string line = fmt::format("{}{}:\n", LEVEL_NAMES[static_cast<int>(level)], message);
          const std::scoped_lock lock(m_mutex);
          if (m_distinct.insert(line).second)
              Append(std::move(line));
      }) {}

std::string LogHistory::GetErrorString() const {
    const std::scoped_lock lock(m_mutex);
    return fmt::to_string(fmt::join(m_lines, ""));
}

void LogHistory::AppendErrorString(std::string_view line) {
    const std::scoped_lock lock(m_mutex);
    Append(fmt::format("{}\n", line));
}

// The caller holds m_mutex. A line longer than MAX_BYTES empties the whole queue, itself included.
void LogHistory::Append(std::string line) {
    m_bytes += line.size();
    m_lines.push_back(std::move(line));
    for (; m_bytes > MAX_BYTES; m_lines.pop_front()) {
        m_bytes -= m_lines.front().size();
        // Lets a forgotten line be recorded again if it is logged later.
        m_distinct.erase(m_lines.front());
    }
}

} // namespace glyph
