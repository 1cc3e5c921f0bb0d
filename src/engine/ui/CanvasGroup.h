// Switches input off for everything at and under a node. Setting either field in a template adds one.
#pragma once

#include "engine/input/PointerHandler.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/Node.h"

namespace glyph {

// Final, so that a search for one goes by its type alone: every control asks after every group above it every frame.
class CanvasGroup final : public Component {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<CanvasGroup>& table);

    // The node's own, which is added when it has none.
    static CanvasGroup& Of(Node& node);
    // Whether every group at and above the node is interactable.
    static bool GetAllowsInteraction(const Node& node);

    // When not, the controls are still hit but do nothing.
    bool m_isInteractable = true;
    // When not, the pointer goes through to what lies behind.
    bool m_isTouchable = true;
};

// Stops the pointer from reaching what lies behind its node. Graphics alone never do. The enabled ones can be listed
// without a search.
class Blocker : public ActiveList<Blocker, Component>, public PressHandler {};

} // namespace glyph
