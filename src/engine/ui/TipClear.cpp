/*
 * Keeps a list of the enabled TipClear components and turns it into boxes on the display when
 * asked. Components enter in OnEnable and leave in OnDisable or the destructor. The list holds
 * bare pointers, so none may stay in it past its component's life.
 */
#include "engine/ui/TipClear.h"

#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentTable.h"

#include <algorithm>

namespace glyph {
namespace {

std::vector<TipClear*>& GetEnabled() {
    static std::vector<TipClear*> enabled;
    return enabled;
}

} // namespace

Rect ToDisplay(const Node& node, const Rect& world) {
    const Camera* camera = Camera::GetMain();
    if (node.GetComponentInParent<Canvas>() || !camera)
        return world;
    const Vec2 a = camera->WorldToScreen(world.m_min);
    const Vec2 b = camera->WorldToScreen(world.GetMax());
    // The corners are sorted again in case the projection flips an axis: (10, 80) and (50, 20)
    // give (10, 20) to (50, 80).
    return Rect::FromCorners(glm::min(a, b), glm::max(a, b));
}

REGISTER_COMPONENT(TipClear);

void TipClear::Describe(ComponentTable<TipClear>&) {}

void TipClear::OnEnable() {
    GetEnabled().push_back(this);
}

void TipClear::OnDisable() {
    std::erase(GetEnabled(), this);
}

TipClear::~TipClear() {
    // Erasing a pointer that OnDisable has already removed does nothing.
    std::erase(GetEnabled(), this);
}

std::vector<Rect> TipClear::GetShownBoxes() {
    std::vector<Rect> boxes;
    for (const TipClear* part : GetEnabled()) {
        const Node& node = part->GetNode();
        if (node.GetIsActiveInHierarchy() && node.GetOpacity() > 0)
            boxes.push_back(ToDisplay(node, node.GetWorldBounds()));
    }
    return boxes;
}

} // namespace glyph
