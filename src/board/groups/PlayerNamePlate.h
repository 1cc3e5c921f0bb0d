// Says whose hand a row is: below the player's own and above the partner's on a tall screen, and beside it on a wide
// one.
#pragma once

#include "board/game/BoardPart.h"
#include "engine/math/Vec.h"

namespace glyph {

class Animator;
class Icon;
class Label;
struct Display;

class PlayerNamePlate : public BoardPart {
public:
    static void Describe(ComponentTable<PlayerNamePlate>& table);

    void Initialize(int playerIndex);

private:
    void OnLateUpdate() override;
    bool GetIsDrawnWide(const Display& display) const;

    // In the row's units: from the plate's right end to the middle of its mode; the plate's height against its hand,
    // for the player's own plate and for the partner's; how much narrower the name is than the room it has; and the
    // plate's width on a wide screen.
    float m_iconOffsetX = 1.17f;
    Vec2 m_heightOffset{-3.5f, 4};
    float m_additionalTextSizeReduction = 0.15f;
    float m_landscapeSize = 12;

    Handle<Animator> m_animator;
    Handle<Node> m_backgroundSprite;
    Handle<Node> m_iconParent;
    Handle<Label> m_playerNameText;
    Handle<Label> m_levelText;
    Handle<Icon> m_modeIcon;
    int m_playerIndex = 0;
};

} // namespace glyph
