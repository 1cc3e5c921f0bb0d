/*
 * Works out how world points fall on a camera's target, from the target's pixel size and the
 * node's place, and hands drawing to the Renderer.
 */
#include "engine/render/Camera.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"

namespace glyph {

REGISTER_COMPONENT(Camera);

void Camera::Describe(ComponentTable<Camera>& table) {
    table.Field("orthographicSize", &Camera::m_orthographicSize)
        .Field("clearColour", &Camera::m_clearColour)
        .OptionalRef("subject", &Camera::m_subject);
}

Vec2 Camera::GetPixelSize() const {
    // At least a pixel each way, so that a display of no size does not make GetAspect divide by
    // zero.
    return m_target ? Vec2(m_target->GetSize()) : glm::max(World::Get().GetDisplay().m_size, 1.0f);
}

Affine Camera::GetView() const {
    const Vec2 middle = GetPixelSize() / 2.0f;
    // The node's position and rotation are undone, but its scale plays no part. A target 1080 high
    // with a size of 5 gives 540 / 5 = 108 pixels to a unit.
    const Affine& place = GetNode().GetWorldTransform();
    return Affine::From(middle, -place.GetRotation(), Vec2(middle.y / m_orthographicSize)) *
           Affine{.m_origin = -place.m_origin};
}

Node& Camera::GetSubject() const {
    return m_subject ? *m_subject : GetNode().GetScene();
}

void Camera::SetSubject(Node& subject) {
    m_subject = subject;
}

void Camera::Render() const {
    Renderer::DrawToTexture(*this);
}

} // namespace glyph
