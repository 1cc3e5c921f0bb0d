/*
 * Works out how large the rows are drawn and shifts the board to match. The amount follows the fit
 * to the camera until a wheel or pinch passes through TakeOverZoom; from then on only gestures
 * change it, until Reset. Both gestures change the amount first, then scale the sorter's offset by
 * the change that was really made.
 */
#include "board/input/BoardZoom.h"

#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/groups/ObjectSorter.h"
#include "board/looks/CameraController.h"
#include "engine/scene/World.h"

namespace glyph {
namespace {

constexpr float PORTRAIT_ORTHO_SIZE = 22;
constexpr float LANDSCAPE_ORTHO_SIZE = 12;
// The rows are centred on their cards. Beyond the middle of the last card reach the creature's head and tail.
constexpr float CREATURE_SLOTS = 3;
// Above zero, because the gestures divide by the amount they start from.
constexpr float MIN_ZOOM = 0.1f;
constexpr float MAX_ZOOM = 20;

} // namespace

float GetOrthographicSize(float aspect) {
    // A square view, with an aspect of 1, lies 0.36 of the way along and gets about 18.4.
    return Lerp(PORTRAIT_ORTHO_SIZE, LANDSCAPE_ORTHO_SIZE, InverseLerp(9.0f / 16, 16.0f / 9, aspect));
}

float GetBoardSize(const AnimatedState& view) {
    int cards = 0;
    for (const auto& row : view.GetVisualizers())
        cards = std::max({cards, row->GetCurrentCardCount(), row->GetCardsToSpawnCount()});
    // Comes to 3 even without rows, so it can be divided by.
    return cards + CREATURE_SLOTS;
}

float GetFittingWidth(const AnimatedState& view) {
    const Display& display = World::Get().GetDisplay();
    // Rows are centred, so the wider edge is taken off both sides: edges of 100 and 0 on a display
    // 2000 wide leave 0.9 of the view.
    const float unsafe = 2 * std::max(display.m_unsafeEdges.m_left, display.m_unsafeEdges.m_right);
    return view.GetGameStateManager().GetCameraController().GetCameraWidth() * (1 - unsafe / display.m_size.x);
}

void BoardZoom::ZoomInCamera(float amount) {
    if (World::Get().GetHasFocus())
        m_amount = std::clamp(amount, MIN_ZOOM, MAX_ZOOM);
}

void BoardZoom::Reset() {
    m_isManual = false;
    EndPinch();
}

void BoardZoom::UpdateZoomAmount(const AnimatedState& view) {
    // A camera width of 6 and a longest row of 9 cards give 6 / 12 = 0.5.
    if (!m_isManual)
        m_amount = Clamp01(view.GetGameStateManager().GetCameraController().GetCameraWidth() / GetBoardSize(view));
}

void BoardZoom::TakeOverZoom(const AnimatedState& view) {
    // Only the first gesture reads the scale; later ones carry on from m_amount.
    if (!std::exchange(m_isManual, true))
        m_amount = view.GetBoardGroup().GetNode().GetScale().x;
}

void BoardZoom::ZoomAbout(AnimatedState& view, Vec2 centre, float factor) {
    TakeOverZoom(view);
    const float before = m_amount;
    ZoomInCamera(before * factor);
    ObjectSorter& sorter = view.GetObjectSorter();
    // With the centre at 4, the offset at 1 and the zoom doubled, the offset becomes 4 - 3 * 2 =
    // -2, and what lay at 4 stays there.
    sorter.SetOffset(centre + (sorter.GetOffset() - centre) * (m_amount / before));
}

void BoardZoom::Pinch(AnimatedState& view, Vec2 one, Vec2 other) {
    const Vec2 middle = (one + other) / 2.0f;
    const float distance = glm::distance(one, other);
    // The first frame only notes where the fingers and the zoom stand.
    if (!m_pinch) {
        TakeOverZoom(view);
        m_pinch = Fingers{middle, distance, m_amount};
        return;
    }
    const Vec2 translation = middle - m_pinch->m_startMiddle;
    const Vec2 moved = translation - std::exchange(m_pinch->m_lastTranslation, translation);
    const float before = m_amount;
    // Measured from the start of the pinch, so small errors don't add up: fingers 2 apart at zoom
    // 0.5 and now 3 apart give 0.75. Fingers on one point give no usable ratio and leave the zoom
    // alone.
    if (m_pinch->m_startDistance > 0 && distance > 0)
        ZoomInCamera(m_pinch->m_startAmount * distance / m_pinch->m_startDistance);
    // By the zoom taken, which a lost focus or the bounds may have held back.
    ObjectSorter& sorter = view.GetObjectSorter();
    const Vec2 centre = m_pinch->m_startMiddle;
    sorter.SetOffset(centre + (sorter.GetOffset() - centre) * (m_amount / before) + moved);
}

} // namespace glyph
