// Marks a part of a screen, or of the board, that a tutorial's tip must not lie over.
#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <vector>

namespace glyph {

class TipClear : public Component {
public:
    static void Describe(ComponentTable<TipClear>& table);
    ~TipClear() override;

    // The parts shown now, with their boxes on the display.
    static std::vector<Rect> GetShownBoxes();

private:
    void OnEnable() override;
    void OnDisable() override;
};

// On the display: a box in the world of a node that is on no canvas is where the main camera draws it.
Rect ToDisplay(const Node& node, const Rect& world);

} // namespace glyph
