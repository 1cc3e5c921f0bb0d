// A part of the results that another feature brings: the missions, or the best highlight. Its node is active only for a
// player who owns that feature, and only from its turn on.
#pragma once

#include "engine/scene/Component.h"

namespace glyph {

class EndScreen;

class ResultsSection : public Component {
public:
    // The results go on when this ends. With nothing to show, it deactivates its node.
    virtual Routine Present(Handle<EndScreen> screen) = 0;
    // The game is being taken off the board.
    virtual void Cleanup() {}
};

} // namespace glyph
