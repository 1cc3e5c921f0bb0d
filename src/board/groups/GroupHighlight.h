// The glowing frames with which a tutorial points at rows and at other things on the board.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace glyph {

class BoxCollider;
class CardGroupVisualizer;
class CardVisual;

class GroupHighlight : public Component {
public:
    static GroupHighlight& Create(BoxCollider& target);
    // With a card, the frame hides while that is held, and goes when that does.
    static GroupHighlight& Create(CardGroupVisualizer& visualizer, CardVisual* card);

    // Fades, and is gone.
    void Cleanup();

private:
    void OnLateUpdate() override;

    Handle<BoxCollider> m_targetCollider;
    Handle<CardGroupVisualizer> m_visualizer;
    Handle<CardVisual> m_cardVisual;
    bool m_hadCard = false;
    bool m_destroying = false;
};

// One frame round several rows. It goes with the last of them.
class MultiGroupHighlight : public Component {
public:
    static MultiGroupHighlight& Create(Node& parent, std::vector<Handle<CardGroupVisualizer>> visualizers);

    void SetGlowState(bool isGlowing) const;
    void Cleanup();

private:
    void OnLateUpdate() override;

    std::vector<Handle<CardGroupVisualizer>> m_groupVisualizers;
};

} // namespace glyph
