/*
 * Both components fit themselves on creation and again on a display change: one sets its canvas's
 * scale factor, the other its node's anchors.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/render/Canvas.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"

namespace glyph {

REGISTER_COMPONENT(CanvasScaler);
REGISTER_COMPONENT(SafeArea);

void CanvasScaler::Describe(ComponentTable<CanvasScaler>& table) {
    table.Field("reference", &CanvasScaler::SetReferenceResolution);
}

void CanvasScaler::SetReferenceResolution(Vec2 reference) {
    m_reference = reference;
    Scale();
}

void CanvasScaler::OnCreate() {
    Listen(World::Get().m_displayChanged, [this] { Scale(); });
    Scale();
}

void CanvasScaler::Scale() const {
    // The smaller ratio makes both sides fit: 414 by 736 on a display of 828 by 1840 gives 2 and
    // 2.5, so the scale is 2.
    const Vec2 scales = World::Get().GetDisplay().m_size / m_reference;
    GetNode().Require<Canvas>().SetScaleFactor(std::min(scales.x, scales.y));
}

void FitToSafeArea(Node& node) {
    const Display& display = World::Get().GetDisplay();
    node.SetAnchors(display.GetSafeArea().m_min / display.m_size, display.GetSafeArea().GetMax() / display.m_size);
}

void SafeArea::OnCreate() {
    Listen(World::Get().m_displayChanged, [this] { FitToSafeArea(GetNode()); });
    FitToSafeArea(GetNode());
}

} // namespace glyph
