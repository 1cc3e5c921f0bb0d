// The small pieces of a co-op game: whom it is played with, that it is only being watched, and which side is shut.
#pragma once

#include "ui/framework/UIElement.h"

namespace glyph {

class Label;

// A strip across the top or the bottom edge that takes every touch there.
class CoopTurnBlockerPiece : public UIPiece {
public:
    static void Describe(ComponentTable<CoopTurnBlockerPiece>& table);

    CoopTurnBlockerPiece() : UIPiece(LAYER) {}

    void Reset() override;
    void UpdateBlockerPos(bool isUp);
    // Both take it to the other edge.
    void MoveBlocker() { RestartRoutine(m_moveAnim, Slide()); }
    void MoveBlockerInstant() { UpdateBlockerPos(!m_isBlockerUp); }
    bool GetIsUp() const { return m_isBlockerUp; }

private:
    static constexpr float LAYER = 0.5f;

    Routine Slide();

    Handle<Node> m_inputBlocker;
    bool m_isBlockerUp = true;
    RoutineHandle m_moveAnim;
};

class MultiplayerNamePiece : public UIPiece {
public:
    static void Describe(ComponentTable<MultiplayerNamePiece>& table);

    MultiplayerNamePiece() : UIPiece(LAYER) {}

    void Reset() override;

private:
    static constexpr float LAYER = 2;

    Handle<Label> m_text;
};

// Pressing it opens and closes its description.
class SpectatorVisualPiece : public UIPiece {
public:
    static void Describe(ComponentTable<SpectatorVisualPiece>& table);

    SpectatorVisualPiece() : UIPiece(LAYER) {}

    void Reset() override;
    void OnClick();

private:
    static constexpr float LAYER = 9;

    Handle<Node> m_description;
    bool m_displayingDescription = false;
};

} // namespace glyph
