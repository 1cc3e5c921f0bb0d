// What the screen manager keeps in order: screens (UIScreen.h), and the pieces that make up the in-game display.
#pragma once

#include "engine/scene/Node.h"

namespace glyph {

class UIElement : public Component {
public:
    // Larger is nearer.
    float GetScreenLayer() const { return m_layer; }

protected:
    explicit UIElement(float layer) : m_layer(layer) {}

private:
    float m_layer;
};

// A piece is loaded from the template of its class's name and kept from game to game, so it puts itself in order in
// Reset rather than relying on being new.
class UIPiece : public UIElement {
public:
    // After it is loaded. It may be called again.
    virtual void Initialize() {}
    // Each time it is displayed, before it is activated.
    virtual void Reset() {}

protected:
    using UIElement::UIElement;
};

// Something that a badge can count for.
class INotifiable {
public:
    virtual ~INotifiable() = default;

    virtual int GetNotificationCount() = 0;
};

} // namespace glyph
