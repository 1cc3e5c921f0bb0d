/*
 * Finds the view above a part on first use, and reaches its state and HUD through it.
 */
#include "board/game/BoardPart.h"

#include "board/game/AnimatedState.h"
#include "engine/scene/Node.h"

namespace glyph {

AnimatedState& BoardPart::GetAnimatedState() const {
    // The search is repeated only while the handle is empty.
    if (!m_animatedState)
        m_animatedState = GetNode().GetComponentInParent<AnimatedState>();
    return *m_animatedState;
}

State& BoardPart::GetState() const {
    return GetAnimatedState().GetState();
}

BoardHud& BoardPart::GetHud() const {
    return GetAnimatedState().GetHud();
}

} // namespace glyph
