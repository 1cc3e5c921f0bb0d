// Scales the rows and stacks them in a band across the screen: your partner's hand at the top, and yours at the bottom.
#pragma once

#include "board/game/BoardPart.h"
#include "engine/math/Rect.h"

namespace glyph {

class CardGroupVisualizer;

class ObjectSorter : public BoardPart {
public:
    // Once for each row; it is placed at once.
    void AddGroup(CardGroupVisualizer& visualizer);
    // The shift that puts the middle of a row's cards at the sorter's own x.
    static float GetOffsetX(const CardGroupVisualizer& visualizer);
    // Whether rows may resize and move. In an adventure they stand still once the level's one turn is ending.
    bool UpdateSizes() const;
    // Puts everything in its place at once, as before drawing out of turn.
    void Snap();
    // While a highlight is shown, the band jumps where it would glide.
    void SetIsGliding(bool isGliding) { m_isGliding = isGliding; }

    // How far the player has panned. Only the board's own row follows, and only sideways.
    Vec2 GetOffset() const { return m_offset; }
    void SetOffset(Vec2 offset) { m_offset = offset; }
    void AddOffset(Vec2 offset) { m_offset += offset; }

private:
    void OnLateUpdate() override;

    int GetSortIndex(const CardGroupVisualizer& visualizer) const;
    void LayOut();
    void Place(int index) const;
    float GetTargetHeightOffset() const;
    Rect GetBand() const;

    // From the top down.
    std::vector<Handle<CardGroupVisualizer>> m_sortTargets;
    Vec2 m_offset{0};
    float m_heightOffset = 3;
    float m_heightOffsetVelocity = 0;
    bool m_isGliding = true;
};

} // namespace glyph
