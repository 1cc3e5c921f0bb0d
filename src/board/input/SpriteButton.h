// A button that lives on the board, among the cards. The input controller finds it by its node's BoxCollider.
#pragma once

#include "board/game/BoardPart.h"
#include "engine/math/Colour.h"

namespace glyph {

class SpriteButton : public BoardPart {
public:
    static void Describe(ComponentTable<SpriteButton>& table);

    virtual void OnClick() = 0;
    bool GetIsInteractable() const { return m_interactable; }
    // It is darkened while it is pressed; a slab also sinks, and any other button shrinks a little.
    void SetSpriteState(bool isPressed);

protected:
    void OnUpdate() override;
    Node& GetLook() const { return *m_look; }

    bool m_interactable = true;

private:
    Handle<Node> m_look;
    bool m_isPressed = false;
    // The look's own colour, while it is darkened.
    std::optional<Colour> m_releasedColour;
    float m_pressure = 0;
};

} // namespace glyph
