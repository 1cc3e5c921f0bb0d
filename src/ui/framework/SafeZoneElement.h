// Lets a child of a screen's safe-area parent reach past the safe area: safeZone="full-size" on the element.
#pragma once

#include "core/Enum.h"
#include "engine/scene/Node.h"

namespace glyph {

// IGNORE stays inside. SHRINK is anchored to the display's edges. SHRINK_CHILDREN is a top bar that grows up behind the
// unsafe edge while its children stay where they were. FULL_SIZE grows out to every edge.
NAMED_ENUM(SafeZoneType, IGNORE, SHRINK, SHRINK_CHILDREN, FULL_SIZE, MAX);

class SafeZoneElement : public Component {
public:
    static constexpr bool IS_IMPLIED = true;
    static void Describe(ComponentTable<SafeZoneElement>& table);

private:
    // The placement that was authored, and what this made of it. Adjusting the first each time keeps it from drifting.
    struct Adjustment {
        Handle<Node> m_node;
        Placement m_authored;
        Placement m_applied;
    };

    void OnLateUpdate() override;
    void Adjust(Node& node, const std::function<void(Placement&)>& change);

    SafeZoneType m_safeZoneType = SafeZoneType::IGNORE;
    std::vector<Adjustment> m_adjustments;
};

} // namespace glyph
