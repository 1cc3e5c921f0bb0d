#include "Audit.h"

#include "Sight.h"
#include "engine/render/Canvas.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"
#include "engine/ui/Control.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollView.h"

#include <fmt/core.h>

namespace glyph {
namespace {

constexpr float SMALLEST_CONTROL = 44;
constexpr float TOLERANCE = 1;

bool GetIsWithin(const Rect& inner, const Rect& outer) {
    const Rect generous = outer.Inset({-TOLERANCE, -TOLERANCE, -TOLERANCE, -TOLERANCE});
    return generous.Contains(inner.m_min) && generous.Contains(inner.GetMax());
}

std::optional<std::string> FindFault(const Node& node) {
    const auto* label = node.GetComponent<Label>();
    const bool hasText = label && !label->GetParsedText().empty();
    if (hasText && label->GetIsOverflowing())
        return fmt::format("\"{}\" overflows its box", GetShownText(*label));

    const Node& parent = *node.GetParent();
    if (const auto* group = parent.GetComponent<LayoutGroup>();
        group && group->GetIsArranging() && LayoutGroup::GetIsInFlow(node) && node.GetLayoutSlot() &&
        !GetIsWithin(*node.GetLayoutSlot(), parent.GetRect()))
        return "runs out of its group";

    const bool isControl = node.GetComponent<Control>() != nullptr;
    if (isControl && std::min(node.GetSize().x, node.GetSize().y) < SMALLEST_CONTROL - TOLERANCE / 2)
        return "is too small for a finger";

    // A side tab's button hangs over the edge on purpose; what counts is that enough of it is left.
    const Rect display{Vec2(0), World::Get().GetDisplay().m_size};
    const Rect bounds = node.GetWorldBounds();
    if (node.GetComponentInParent<ScrollView>() || GetIsWithin(bounds, display))
        return std::nullopt;
    const Vec2 showing = bounds.Intersect(display).m_size / bounds.m_size * node.GetSize();
    if (hasText || (isControl && !(std::min(showing.x, showing.y) >= SMALLEST_CONTROL - TOLERANCE)))
        return "is off the display";
    return std::nullopt;
}

} // namespace

std::vector<std::string> AuditLayout() {
    std::vector<std::string> faults;
    for (const Node* node : GetShownNodes()) {
        if (!node->GetParent() || !node->GetComponentInParent<Canvas>())
            continue;
        if (const auto fault = FindFault(*node))
            faults.push_back(
                fmt::format("{} ({:.0f}x{:.0f}): {}", node->GetPath(), node->GetSize().x, node->GetSize().y, *fault));
    }
    return faults;
}

} // namespace glyph
