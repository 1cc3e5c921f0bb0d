// A clock that stands still until a test moves it.
#pragma once

#include "core/Clock.h"

#include <mutex>

namespace glyph {

class ManualClock final : public Clock {
public:
    // A server's threads read it while the test moves it on from another.
    DateTime GetUtcNow() const override {
        const std::scoped_lock lock(m_mutex);
        return m_now;
    }
    std::chrono::seconds GetUtcOffset(DateTime) const override { return m_utcOffset; }

    void Advance(TimeSpan span) {
        const std::scoped_lock lock(m_mutex);
        m_now = m_now + span;
    }

    // Set and read directly only while no other thread reads the clock.
    DateTime m_now = DateTime::FromUtc(2026, 12, 18, 12);
    std::chrono::seconds m_utcOffset{};

private:
    mutable std::mutex m_mutex;
};

} // namespace glyph
