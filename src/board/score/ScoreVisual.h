// The texts that announce a score: one that rises from the board, and one that lines up under the ticker.
#pragma once

#include "engine/math/Colour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace glyph {

class Label;

// It is gone at the end of its clip.
class ScoreVisual : public Component {
public:
    static void Describe(ComponentTable<ScoreVisual>& table);

    void Initialize(std::string_view message, const Colour& colour, bool isEndGame) const;

private:
    Handle<Label> m_text;
};

class ScoreVisualUI : public Component {
public:
    void Initialize(std::string_view message) const;
    // Fades, and is gone.
    void Clear() const;
};

} // namespace glyph
