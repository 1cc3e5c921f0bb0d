// Says whose hand a row is: above or below it on a tall screen, and beside it on a wide one.
#pragma once

#include "board/game/BoardPart.h"

namespace glyph {

class Animator;
class Icon;
class Label;

class PlayerNamePlate : public BoardPart {
public:
    static void Describe(ComponentTable<PlayerNamePlate>& table);

    void Initialize(int playerIndex);

private:
    void OnLateUpdate() override;

    Handle<Animator> m_animator;
    Handle<Label> m_playerNameText;
    Handle<Label> m_levelText;
    Handle<Icon> m_modeIcon;
    int m_playerIndex = 0;
};

} // namespace glyph
