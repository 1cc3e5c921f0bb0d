// A button that lives on the board, among the cards. The input controller finds it by its node's BoxCollider.
#pragma once

#include "board/game/BoardPart.h"

namespace glyph {

class SpriteButton : public BoardPart {
public:
    static void Describe(ComponentTable<SpriteButton>& table);

    virtual void OnClick() = 0;
    bool GetIsInteractable() const { return m_interactable; }
    // A slab sinks while it is pressed, and any other button shrinks a little.
    void SetSpriteState(bool isPressed) { m_isPressed = isPressed; }

protected:
    void OnUpdate() override;

    bool m_interactable = true;

private:
    Handle<Node> m_look;
    bool m_isPressed = false;
    float m_pressure = 0;
};

} // namespace glyph
