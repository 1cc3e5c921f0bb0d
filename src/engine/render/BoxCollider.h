// Makes a node's rectangle something that a point of the world can hit.
#pragma once

#include "engine/math/Rect.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/Component.h"

namespace glyph {

class BoxCollider : public ActiveList<BoxCollider, Component> {
public:
    static void Describe(ComponentTable<BoxCollider>& table);

    // The enabled boxes under a node, such as a scene, that hold the point. The one with the nearest middle is first.
    static std::vector<BoxCollider*> FindAt(Vec2 worldPoint, const Node& under);

    bool Contains(Vec2 worldPoint) const;
    Rect GetWorldBounds() const;

private:
    Rect GetBox() const;

    // How far the box reaches beyond the rectangle.
    Insets m_reach;
};

} // namespace glyph
