// One spelled word as a book: as wide as the word is long, and as thick as it scored.
#pragma once

#include "engine/math/Curve.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/cards/Match.h"
#include "rules/words/Word.h"

namespace glyph {

class Animator;
class Image;
class Label;
class SortingGroup;

// Places are in the space of the pile.
class BookVisual : public Component {
public:
    static constexpr float FALL_TIME = 0.6f;

    static void Describe(ComponentTable<BookVisual>& table);

    void Initialize(Match match, int colourIndex);
    // The match that spelled it, which an undo takes it away with.
    const Match& GetMatch() const { return m_match; }
    const Word& GetWord() const { return m_word; }
    int GetColourIndex() const { return m_colourIndex; }
    void SetBookIndex(int colourIndex);

    // Before any squeezing.
    Vec2 GetSize() const;
    static float GetHeight(int64_t score);
    // It eases to that share of its height: at once when it shrinks, and only after a while when it grows back.
    void SetSizeMultiplier(float multiplier);

    // There at once, at its full or squeezed size.
    void SetEndPosition(Vec2 position);
    // Shows itself where it is, drops to its height and then slides to that place across.
    void Arrive(float x);
    // Glides there in its own time, whatever it is doing sideways.
    void SetTargetHeight(float y);
    void Fall(float distance);
    void PlayDustParticles();

    // Behind the board, and faint.
    void HalfFade() const;
    // Over the board.
    void Unfade() const;
    // Shrinks away, and is gone.
    void Cleanup() const;

private:
    void OnLateUpdate() override;

    Routine SlideIn(float x);
    Routine FallBy(float distance);
    Routine SettleAt(float y);
    void UpdateScale();
    void PlaceTexts();

    float m_verticalAnimTime = 1;
    float m_horizontalAnimTime = 1;
    float m_scaleWaitTime = 1;
    Curve m_slideCurve;
    Curve m_fallCurve;
    Curve m_settleCurve;
    Handle<Animator> m_animator;
    Handle<SortingGroup> m_sorting;
    Handle<Image> m_cover;
    Handle<Node> m_texts;
    Handle<Label> m_wordText;
    Handle<Label> m_scoreText;

    Match m_match;
    Word m_word;
    int m_colourIndex = -1;
    float m_scaleMultiplier = 1;
    float m_currentScaleMultiplier = 1;
    float m_scaleVelocity = 0;
    float m_scaleWaitDt = 0;
    bool m_inHorizontalAnim = false;
    RoutineHandle m_movement;
    RoutineHandle m_settle;
};

} // namespace glyph
