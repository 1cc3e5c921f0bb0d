// Looks straight at the scene that it is in, and draws it to the window or to a render texture. It does not see what is
// under a canvas.
#pragma once

#include "engine/math/Affine.h"
#include "engine/math/Colour.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/Component.h"

namespace glyph {

class RenderTexture;

class Camera : public ActiveList<Camera, Component> {
public:
    static void Describe(ComponentTable<Camera>& table);

    // The camera enabled last, or null.
    static Camera* GetMain() { return GetActive().empty() ? nullptr : GetActive().back(); }

    // Half the height that it sees, in world units.
    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    // Of its texture, or else of the display.
    Vec2 GetPixelSize() const;
    float GetAspect() const { return GetPixelSize().x / GetPixelSize().y; }

    // Screen points are pixels from the bottom left of the target.
    Affine GetView() const;
    Vec2 WorldToScreen(Vec2 point) const { return GetView().Apply(point); }
    Vec2 ScreenToWorld(Vec2 point) const { return GetView().GetInverse().Apply(point); }

    // The subtree that it sees: its whole scene, unless another is set.
    Node& GetSubject() const;
    void SetSubject(Node& subject);

    // Null for the window.
    const std::shared_ptr<RenderTexture>& GetTargetTexture() const { return m_target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_target = std::move(texture); }
    const Colour& GetClearColour() const { return m_clearColour; }

    // Draws into the target texture now, enabled or not. An enabled camera is also drawn with every frame.
    void Render() const;

private:
    float m_orthographicSize = 5;
    Colour m_clearColour{0, 0, 0, 0};
    Handle<Node> m_subject;
    std::shared_ptr<RenderTexture> m_target;
};

} // namespace glyph
