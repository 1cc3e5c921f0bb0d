// The root of an interface: a subtree that is drawn over the cameras, and whose world space is the window's pixels. A
// canvas within another keeps its place, but is drawn by its own order and outside any mask, as an open list must be.
#pragma once

#include "engine/render/ActiveList.h"
#include "engine/render/Drawable.h"

namespace glyph {

class Camera;

// Final, so that a search for one goes by its type alone: what follows a node on the display asks in every frame
// whether the node is under one.
class Canvas final : public ActiveList<Canvas, Drawable> {
public:
    static void Describe(ComponentTable<Canvas>& table);

    // From back to front.
    static std::vector<Canvas*> GetSorted();

    int GetOrder() const { return m_order; }
    void SetOrder(int order) { m_order = order; }

    // Pixels to a unit. An outermost canvas scales its node by this, and sizes it to cover the display.
    void SetScaleFactor(float pixelsPerUnit);

    // Makes it part of that camera's picture, wherever that goes, and fits it to the camera's present target.
    Camera* GetCamera() const;
    void SetCamera(Camera* camera);

    void Declare(Wishes& wishes, DrawState&) const override { wishes.m_isApart = true; }

private:
    void OnCreate() override;
    void Fit();

    int m_order = 0;
    float m_scaleFactor = 1;
    Handle<Camera> m_camera;
};

} // namespace glyph
