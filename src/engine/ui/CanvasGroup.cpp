/*
 * Finds or adds a node's canvas group, and works out whether input is allowed by climbing from a
 * node through its parents.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/ComponentTable.h"

namespace glyph {

REGISTER_COMPONENT(CanvasGroup);
REGISTER_COMPONENT(Blocker);

void CanvasGroup::Describe(ComponentTable<CanvasGroup>& table) {
    table.Field("interactable", &CanvasGroup::m_isInteractable).Field("touchable", &CanvasGroup::m_isTouchable);
}

CanvasGroup& CanvasGroup::Of(Node& node) {
    auto* group = node.GetComponent<CanvasGroup>();
    return group ? *group : node.AddComponent<CanvasGroup>();
}

bool CanvasGroup::GetAllowsInteraction(const Node& node) {
    // The node itself counts too; one group that isn't interactable settles it, whatever the
    // others say.
    for (const Node* step = &node; step; step = step->GetParent()) {
        if (const auto* group = step->GetComponent<CanvasGroup>(); group && !group->m_isInteractable)
            return false;
    }
    return true;
}

} // namespace glyph
