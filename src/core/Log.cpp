/*
 * Prints messages of warning level and above, then hands messages of any level to the registered
 * listeners. Listeners are held by the address of their callback, and one mutex covers adding,
 * removing and calling them.
 */
#include "core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace glyph {
namespace {

constexpr LogLevel PRINTED_LEVEL = LogLevel::WARNING;
std::mutex s_mutex;
constinit std::vector<const LogListener::Callback*> s_listeners;
thread_local bool s_isInListener = false;

} // namespace

void Log::Write(LogLevel level, std::string_view message) {
    static constexpr const char* PREFIXES[] = {"info", "warning", "error"};
    if (level >= PRINTED_LEVEL)
        std::fputs(fmt::format("{}: {}\n", PREFIXES[static_cast<int>(level)], message).c_str(), stderr);
    // Must come before the lock: a listener that logs is already inside it, and std::mutex cannot
    // be locked twice by one thread.
    if (s_isInListener)
        return;

    const std::scoped_lock lock(s_mutex);
    s_isInListener = true;
    for (const auto* listener : s_listeners)
        (*listener)(level, message);
    s_isInListener = false;
}

LogListener::LogListener(Callback callback) : m_callback(std::move(callback)) {
    const std::scoped_lock lock(s_mutex);
    s_listeners.push_back(&m_callback);
}

LogListener::~LogListener() {
    // Waits for a Write on another thread to finish calling, so the callback is not destroyed
    // while it runs.
    const std::scoped_lock lock(s_mutex);
    std::erase(s_listeners, &m_callback);
}

} // namespace glyph
