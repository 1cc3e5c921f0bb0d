// What a creature's speech bubble is saying.
#pragma once

#include "core/Enum.h"

namespace glyph {

// HINT_FULL shows no bubble: the list is in the HUD. From GROUP_INFO on, the text is whatever was last set.
NAMED_ENUM(SpeechDisplayState, HIDDEN, HINT_BASIC, HINT_FULL, AD_FAILED, GROUP_INFO, HAND_GROUP_FULL, OBJECTIVE_HINT,
           OBJECTIVE_HINT_FULL, MAX);

} // namespace glyph
