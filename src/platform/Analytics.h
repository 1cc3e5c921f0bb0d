// The outside service that a phone's analytics events go to, beside the game's own upload of them.
#pragma once

#include "core/Json.h"

#include <string>

namespace glyph {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    // Parameters are an object of numbers and texts. Nothing comes back, and a failure is the service's own.
    virtual void LogEvent(std::string name, Json parameters) = 0;
};

} // namespace glyph
