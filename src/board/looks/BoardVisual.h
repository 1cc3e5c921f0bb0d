// A band across the board that belongs to one player: it says who they are and what they play, lights up while their
// turn is shown, and its strips reach from one edge of the view to the other, whatever its shape.
#pragma once

#include "engine/scene/Component.h"
#include "rules/modes/GameMode.h"

namespace glyph {

class Animator;
class Label;
struct PlayerEntry;

class BoardVisual : public Component {
public:
    static void Describe(ComponentTable<BoardVisual>& table);

    void SetGameMode(GameMode gameMode) const;
    void SetPlayer(const PlayerEntry& player) const;
    void SetIsActivePlayer(bool isActive) const;

private:
    void OnLateUpdate() override;

    Handle<Label> m_modeText;
    Handle<Label> m_nameText;
    Handle<Label> m_levelText;
    Handle<Animator> m_activePlayerAnimator;
    // Kept as wide as the view.
    std::vector<Handle<Node>> m_scaleTargets;
};

} // namespace glyph
