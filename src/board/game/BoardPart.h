// The base of the components at or under a game's AnimatedState, which all need to reach it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace glyph {

class AnimatedState;
class BoardHud;
class State;

class BoardPart : public Component {
public:
    // Throws std::logic_error for a part that is not on a board.
    AnimatedState& GetAnimatedState() const;

protected:
    State& GetState() const;
    BoardHud& GetHud() const;

private:
    mutable Handle<AnimatedState> m_animatedState;
};

} // namespace glyph
