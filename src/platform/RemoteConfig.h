// Values that whoever runs the service can change without a new release.
#pragma once

#include "core/DateTime.h"
#include "core/Routine.h"

#include <map>

namespace glyph {

class RemoteConfig {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    virtual ~RemoteConfig() = default;

    // Values fetched less than that long ago are given again. Throws when they cannot be had.
    virtual Task<Values> Fetch(TimeSpan cacheExpiration) = 0;
};

} // namespace glyph
