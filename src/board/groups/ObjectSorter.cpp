/*
 * Keeps the rows of a game sorted from top to bottom and gives each its scale and place. AddGroup
 * chooses a row's index once and puts that row down; from then on OnLateUpdate moves the height
 * offset towards its target and lays the list out anew each frame, as long as UpdateSizes allows
 * it. LayOut scales before it places, since both the pan's limit and a row's shift are worked out
 * from the scale.
 */
#include "board/groups/ObjectSorter.h"

#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/input/InputController.h"
#include "board/looks/CameraController.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "rules/cards/CardGroupKinds.h"
#include "rules/cards/State.h"

namespace glyph {
namespace {

// The band's middle lies this far below its offset.
constexpr float BAND_DROP = 3;
constexpr float BAND_MARGIN = 1.5f;
// The offsets that make room for the drawer of tabs.
constexpr float PORTRAIT_TABS_OFFSET = -6;
constexpr float LANDSCAPE_TABS_OFFSET = -3;
// An adventure level's band is the whole height, less the margin, this far down: its objectives have the top.
constexpr float ADVENTURE_OFFSET = -3;
constexpr float OFFSET_SMOOTHING = 0.16f;

} // namespace

REGISTER_COMPONENT(ObjectSorter);

// GetSortIndex counts the rows already listed, so it has to run before the new one goes in. A row
// that is listed already stays where it is, and the others make room at the next LayOut.
void ObjectSorter::AddGroup(CardGroupVisualizer& visualizer) {
    if (std::ranges::count(m_sortTargets, &visualizer, &Handle<CardGroupVisualizer>::Get) > 0)
        return;
    try {
        const int index = GetSortIndex(visualizer);
        m_sortTargets.emplace(m_sortTargets.begin() + index, visualizer);
        Place(index);
    } catch (const std::exception& error) {
        Log::Error("ObjectSorter.AddGroup error: {}", error.what());
    }
}

// Gives an index into the list as it stands before the insertion. With player index 0 the second
// row goes in at 0, above the first; with index 1 it goes below. From the third row on, a row with
// no case of its own slips in just above the last.
int ObjectSorter::GetSortIndex(const CardGroupVisualizer& visualizer) const {
    const int count = static_cast<int>(m_sortTargets.size());
    const int you = GetState().GetYourPlayerIndex();
    const CardGroup* group = &visualizer.GetGroup();
    if (count <= 1 || dynamic_cast<const ChainGroup*>(group))
        return std::clamp(you, 0, count);
    if (you == 0 && dynamic_cast<const SharedGroup*>(group))
        return visualizer.GetGroupIndex() == 1 ? 2 : 1;
    return count - 1;
}

bool ObjectSorter::UpdateSizes() const {
    const AnimatedState& view = GetAnimatedState();
    if (!view.GetIsLoaded())
        return false;
    return !GetIsAdventureMode(view.GetCurrentGameMode()) || !view.GetIsInGame() ||
           !(view.GetIsEndingGame() || GetState().GetIsAboutToEndGame());
}

void ObjectSorter::Snap() {
    // The camera and the zoom come first, because LayOut reads the camera's height and the input's
    // row scale.
    if (InputController* input = GetAnimatedState().GetInputController()) {
        input->UpdateCamera();
        input->GetZoom().UpdateZoomAmount(GetAnimatedState());
    }
    for (CardGroupVisualizer* row : m_sortTargets)
        row->SnapBacking();
    m_heightOffset = GetTargetHeightOffset();
    LayOut();
}

void ObjectSorter::OnLateUpdate() {
    if (!UpdateSizes())
        return;
    const float delta = Time::GetRealDelta();
    m_heightOffset = m_isGliding ? SmoothDamp(m_heightOffset, GetTargetHeightOffset(), m_heightOffsetVelocity,
                                              OFFSET_SMOOTHING, delta)
                                 : GetTargetHeightOffset();
    LayOut();
}

// GetBand takes BAND_DROP off again: 3 centres the band on the safe area, while -6 puts its middle
// 9 below.
float ObjectSorter::GetTargetHeightOffset() const {
    if (GetState().GetIsCoopMode() || !GetHud().GetIsDisplayingTabs())
        return BAND_DROP;
    return World::Get().GetDisplay().GetIsLandscape() ? LANDSCAPE_TABS_OFFSET : PORTRAIT_TABS_OFFSET;
}

Rect ObjectSorter::GetBand() const {
    const CameraController& camera = GetAnimatedState().GetGameStateManager().GetCameraController();
    const Display& display = World::Get().GetDisplay();
    // The band has no height here, so the rows of a preview share one y: -0.75 where width over
    // height is 0.56, and -1.5 where it is 0.75.
    if (GetAnimatedState().GetIsPreview())
        return {{0, -0.75f * (1 + InverseLerp(0.56f, 0.75f, display.m_size.x / display.m_size.y))}, Vec2(0)};

    const float height = camera.GetCameraHeight();
    if (GetIsAdventureMode(GetAnimatedState().GetCurrentGameMode()))
        return Rect::FromCentre({0, ADVENTURE_OFFSET - BAND_DROP}, {camera.GetCameraWidth(), height - BAND_MARGIN});
    const Rect safe = display.GetSafeArea();
    // With a display 2000 high, a safe area from 0 to 1900 and a camera height of 40, the shift is
    // 40 * (0.475 - 0.5) = -1, and the band is 38 - 1.5 = 36.5 high.
    const float shift = height * (safe.GetCentre().y / display.m_size.y - 0.5f);
    return Rect::FromCentre({0, shift + m_heightOffset - BAND_DROP},
                            {camera.GetCameraWidth(), height * safe.m_size.y / display.m_size.y - BAND_MARGIN});
}

float ObjectSorter::GetOffsetX(const CardGroupVisualizer& visualizer) {
    const int slots = std::max(visualizer.GetCardsToSpawnCount(), visualizer.GetCurrentCardCount());
    return -(slots - 1) * visualizer.GetNode().GetScale().x;
}

void ObjectSorter::LayOut() {
    AnimatedState& view = GetAnimatedState();
    const InputController* input = view.GetInputController();
    const float zoom = input ? input->GetRowScale() : 1;
    // A co-op game's hands keep the size that they were made with.
    for (CardGroupVisualizer* row : m_sortTargets) {
        if (!GetState().GetIsCoopMode() || row->GetGroupIndex() == GetState().GetBoardGroupIndex())
            row->GetNode().SetScale(Vec2(zoom));
    }

    const CardGroupVisualizer& board = view.GetBoardGroup();
    const float height = view.GetGameStateManager().GetCameraController().GetCameraHeight();
    const Vec2 reach(GetBand().m_size.x + std::abs(GetOffsetX(board)) - 1, height / board.GetNode().GetScale().x / 2);
    // The setters take any offset; it is held within bounds here, at each layout, because the
    // reach changes with the zoom and the number of slots.
    m_offset = glm::clamp(m_offset, -reach, reach);
    for (int index = 0; index < std::ssize(m_sortTargets); ++index)
        Place(index);
}

void ObjectSorter::Place(int index) const {
    const int count = static_cast<int>(m_sortTargets.size());
    const CardGroupVisualizer& row = *m_sortTargets[index];
    const bool isBoard = row.GetGroupIndex() == GetState().GetBoardGroupIndex();
    const float x = GetOffsetX(row) + (isBoard ? m_offset.x : 0);
    // Three rows stand at 1, 0.5 and 0 of the band's height. A row alone takes the middle, as the
    // division would be by zero.
    const float y = GetBand().GetPoint({0, count == 1 ? 0.5f : 1 - static_cast<float>(index) / (count - 1)}).y;
    row.GetNode().SetLocalPosition({x, y});
}

} // namespace glyph
