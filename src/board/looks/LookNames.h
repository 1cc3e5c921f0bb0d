// Skins and characters find their templates and their art by their own names.
#pragma once

#include "core/Enum.h"
#include "core/Strings.h"

#include <algorithm>

namespace glyph {

// "gold-bar" for GOLD_BAR. A value that this version does not know, as a partner's profile can hold, takes the name of
// the first member, which is the default look.
template <NamedEnum E>
std::string GetLookName(E value) {
    std::string name = ToLower(ToString(value >= E{} && value < E::MAX ? value : E{}));
    std::ranges::replace(name, '_', '-');
    return name;
}

} // namespace glyph
