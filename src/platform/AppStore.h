// The store that the game was installed from, and its way of asking the player for a review.
#pragma once

#include "core/Routine.h"

#include <string_view>

namespace glyph {

class AppStore {
public:
    virtual ~AppStore() = default;

    // Both give false on an error. Each launch needs a preparation of its own.
    virtual Task<bool> PrepareReview() = 0;
    virtual Task<bool> LaunchReview() = 0;
    virtual void OpenPage(std::string_view url) = 0;
};

} // namespace glyph
