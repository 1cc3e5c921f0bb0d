// The time of day and the time zone. Whatever needs them is given a clock, so that a test can set both.
#pragma once

#include "core/DateTime.h"

namespace glyph {

class Clock {
public:
    virtual ~Clock() = default;

    virtual DateTime GetUtcNow() const = 0;
    // How far the device's zone is ahead of UTC at that instant.
    virtual std::chrono::seconds GetUtcOffset(DateTime instant) const = 0;

    DateTime ToLocalTime(DateTime instant) const { return instant.ToLocalTime(GetUtcOffset(instant)); }
    DateTime GetLocalNow() const { return ToLocalTime(GetUtcNow()); }
    // The local midnight that began today. It stays the same all day, even on a day when the clocks change.
    DateTime GetLocalDate() const;
};

class SystemClock final : public Clock {
public:
    DateTime GetUtcNow() const override;
    std::chrono::seconds GetUtcOffset(DateTime instant) const override;
};

} // namespace glyph
