/*
 * Keeps an outermost canvas fitted to the display or to its camera's target. Fit runs on creation,
 * when the display changes, and when the scale factor or camera is set.
 */
#include "engine/render/Canvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"

namespace glyph {

REGISTER_COMPONENT(Canvas);

void Canvas::Describe(ComponentTable<Canvas>& table) {
    table.Field("order", &Canvas::m_order).Field("scaleFactor", &Canvas::m_scaleFactor);
}

std::vector<Canvas*> Canvas::GetSorted() {
    // A copy, so that sorting leaves the shared list in the order of enabling, which also settles
    // equal orders.
    std::vector<Canvas*> canvases = GetActive();
    std::ranges::stable_sort(canvases, {}, &Canvas::m_order);
    return canvases;
}

void Canvas::SetScaleFactor(float pixelsPerUnit) {
    m_scaleFactor = pixelsPerUnit;
    Fit();
}

Camera* Canvas::GetCamera() const {
    return m_camera;
}

void Canvas::SetCamera(Camera* camera) {
    m_camera = camera;
    Fit();
}

void Canvas::OnCreate() {
    Listen(World::Get().m_displayChanged, [this] { Fit(); });
    Fit();
}

void Canvas::Fit() {
    Node& node = GetNode();
    // A canvas under another keeps the placement it was given.
    if (node.GetParent() && node.GetParent()->GetComponentInParent<Canvas>())
        return;
    const Vec2 pixels = m_camera ? m_camera->GetPixelSize() : World::Get().GetDisplay().m_size;
    // Size times scale gives back the pixels: 1920 by 1080 at a factor of 2 is 960 by 540 units.
    // The factor must not be zero.
    node.SetPlacement({.m_sizeDelta = pixels / m_scaleFactor, .m_scale = Vec2(m_scaleFactor)});
    node.SetWorldPosition(pixels / 2.0f);
}

} // namespace glyph
