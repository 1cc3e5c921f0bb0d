// A clock that stands still until a test moves it.
#pragma once

#include "core/Clock.h"

namespace glyph {

class ManualClock final : public Clock {
public:
    DateTime GetUtcNow() const override { return m_now; }
    std::chrono::seconds GetUtcOffset(DateTime) const override { return m_utcOffset; }

    void Advance(TimeSpan span) { m_now = m_now + span; }

    DateTime m_now = DateTime::FromUtc(2026, 12, 18, 12);
    std::chrono::seconds m_utcOffset{};
};

} // namespace glyph
