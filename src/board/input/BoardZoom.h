// How large the rows are drawn. They are fitted to the view until the player zooms by hand.
#pragma once

#include "engine/math/Vec.h"

#include <optional>

namespace glyph {

class AnimatedState;

// Half the height that the camera sees: the most on a tall phone, and the least on a wide screen.
float GetOrthographicSize(float aspect);
// Half the width that the longest row needs, with its creature's head and tail: its cards, or those it is dealt.
float GetBoardSize(const AnimatedState& view);
// Half the width that rows may take up: the view's, less its unsafe edges.
float GetFittingWidth(const AnimatedState& view);

// Points are in the world.
class BoardZoom {
public:
    // 1 when the widest row fits the view.
    float GetAmount() const { return m_amount; }
    // Only while the game has focus, as a pinch that began elsewhere is no zoom.
    void ZoomInCamera(float amount);
    bool GetIsManual() const { return m_isManual; }
    void Reset();

    // Never larger than 1, so that a short row looks as a full one does. Does nothing after the player has zoomed.
    void UpdateZoomAmount(const AnimatedState& view);
    // Keeps what lies at that point where it is. The board moves by the zoom taken, so that it stays put at a bound.
    void ZoomAbout(AnimatedState& view, Vec2 centre, float factor);
    // In each frame for which two fingers are down. The board scales about where the fingers began, by how much
    // further apart they are than then, and moves with their middle.
    void Pinch(AnimatedState& view, Vec2 one, Vec2 other);
    void EndPinch() { m_pinch.reset(); }

    // The share by which one notch of the wheel changes the zoom.
    float m_scrollScale = 0.1f;

private:
    struct Fingers {
        Vec2 m_startMiddle;
        float m_startDistance;
        float m_startAmount;
        // How far the middle had moved from where it began, as of the last frame.
        Vec2 m_lastTranslation{0};
    };

    // From the size on screen, which a co-op game may have held below the fit.
    void TakeOverZoom(const AnimatedState& view);

    float m_amount = 1;
    bool m_isManual = false;
    std::optional<Fingers> m_pinch;
};

} // namespace glyph
