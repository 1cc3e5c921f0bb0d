// The components that have a say in how a subtree is drawn: graphics, masks, sorting groups and canvases.
#pragma once

#include "core/Enum.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"

#include <optional>

namespace glyph {

class Graphic;

NAMED_ENUM(SortingLayer, BACKGROUND, DEFAULT, FOREGROUND, OVERLAY);

// Things are drawn by layer, then by order, then as they come in the tree.
struct SortKey {
    auto operator<=>(const SortKey&) const = default;

    SortingLayer m_layer = SortingLayer::DEFAULT;
    int m_order = 0;
};

// What a node hands down to its children, in world space.
struct DrawState {
    float m_opacity = 1;
    float m_muting = 0;
    Vec2 m_shift{0};
    std::optional<Rect> m_clip;
    // The nearest above that an idle animation alone moved in this frame.
    const Node* m_idleMover = nullptr;
};

class Drawable : public Component {
public:
    // What one component asks for its node.
    struct Wishes {
        const Graphic* m_graphic = nullptr;
        // Sorts the subtree by itself, and then places it as one thing.
        std::optional<SortKey> m_group;
        // The subtree belongs to another picture.
        bool m_isApart = false;
    };

    const Drawable* AsDrawable() const final { return this; }
    virtual void Declare(Wishes& wishes, DrawState& children) const = 0;
};

// Its subtree is drawn together, wherever its own layer and order put it.
class SortingGroup : public Drawable {
public:
    static void Describe(ComponentTable<SortingGroup>& table);

    SortingLayer GetLayer() const { return m_key.m_layer; }
    void SetLayer(SortingLayer layer) { m_key.m_layer = layer; }
    int GetOrder() const { return m_key.m_order; }
    void SetOrder(int order) { m_key.m_order = order; }

    void Declare(Wishes& wishes, DrawState&) const override { wishes.m_group = m_key; }

private:
    SortKey m_key;
};

// Cuts its children to the upright bounds of its rectangle. It costs no draw call.
class Mask : public Drawable {
public:
    static void Describe(ComponentTable<Mask>& table);

    // Whether every mask above the node lets this point of it through.
    static bool GetIsUnmasked(const Node& node, Vec2 worldPoint);

    void Declare(Wishes&, DrawState& children) const override;

private:
    Rect GetWorldArea() const;

    // Negative to let shadows out.
    Insets m_inset;
};

} // namespace glyph
