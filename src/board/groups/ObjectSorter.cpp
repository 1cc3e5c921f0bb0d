#include "board/groups/ObjectSorter.h"

#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/GameStateManager.h"
#include "board/groups/CardGroupVisualizer.h"
#include "board/input/InputController.h"
#include "board/looks/CameraController.h"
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
constexpr float LANDSCAPE_TABS_OFFSET = -1.3f;
constexpr float ADVENTURE_OFFSET = -3;
constexpr float OFFSET_SMOOTHING = 0.16f;
constexpr float SCALE_SHARE = 0.2f;

} // namespace

REGISTER_COMPONENT(ObjectSorter);

void ObjectSorter::Describe(ComponentTable<ObjectSorter>& table) {
    table.Field("coopScale", &ObjectSorter::m_coopScale);
}

void ObjectSorter::AddGroup(CardGroupVisualizer& visualizer) {
    m_sortTargets.emplace(m_sortTargets.begin() + GetSortIndex(visualizer), visualizer);
}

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
    if (InputController* input = GetAnimatedState().GetInputController()) {
        input->UpdateCamera();
        input->GetZoom().UpdateZoomAmount(GetAnimatedState());
    }
    for (CardGroupVisualizer* row : m_sortTargets)
        row->SnapBacking();
    m_heightOffset = GetTargetHeightOffset();
    LayOut(1);
}

void ObjectSorter::OnLateUpdate() {
    if (!UpdateSizes())
        return;
    const float delta = Time::GetRealDelta();
    m_heightOffset = m_isGliding ? SmoothDamp(m_heightOffset, GetTargetHeightOffset(), m_heightOffsetVelocity,
                                              OFFSET_SMOOTHING, delta)
                                 : GetTargetHeightOffset();
    // A pinch must stay under the fingers.
    InputController* input = GetAnimatedState().GetInputController();
    LayOut(!m_isGliding || (input && input->GetZoom().GetIsManual()) ? 1 : GetFrameShare(SCALE_SHARE, delta));
}

float ObjectSorter::GetTargetHeightOffset() const {
    if (GetIsAdventureMode(GetAnimatedState().GetCurrentGameMode()))
        return World::Get().GetDisplay().GetIsLandscape() ? ADVENTURE_OFFSET : PORTRAIT_TABS_OFFSET;
    if (GetState().GetIsCoopMode() || !GetHud().GetIsDisplayingTabs())
        return BAND_DROP;
    return World::Get().GetDisplay().GetIsLandscape() ? LANDSCAPE_TABS_OFFSET : PORTRAIT_TABS_OFFSET;
}

Rect ObjectSorter::GetBand() const {
    const CameraController& camera = GetAnimatedState().GetGameStateManager().GetCameraController();
    const Display& display = World::Get().GetDisplay();
    if (GetAnimatedState().GetIsPreview())
        return {{0, -0.75f * (1 + InverseLerp(0.56f, 0.75f, display.m_size.x / display.m_size.y))}, Vec2(0)};

    const float height = camera.GetCameraHeight();
    const Rect safe = display.GetSafeArea();
    const float shift = height * (safe.GetCentre().y / display.m_size.y - 0.5f);
    return Rect::FromCentre({0, shift + m_heightOffset - BAND_DROP},
                            {camera.GetCameraWidth(), height * safe.m_size.y / display.m_size.y - BAND_MARGIN});
}

float ObjectSorter::GetTargetScale(const CardGroupVisualizer& visualizer) const {
    const AnimatedState& view = GetAnimatedState();
    InputController* input = view.GetInputController();
    const float zoom = input ? input->GetZoomAmount() : 1;
    if (!GetState().GetIsCoopMode())
        return zoom;
    if (&visualizer != &view.GetBoardGroup())
        return std::min(m_coopScale, GetFittingWidth(view) / (visualizer.GetSlotCount() + 1.5f));
    return input && input->GetZoom().GetIsManual() ? zoom : std::min(zoom, m_coopScale);
}

void ObjectSorter::LayOut(float share) {
    const Rect band = GetBand();
    const CardGroupVisualizer& board = GetAnimatedState().GetBoardGroup();
    const float scale = board.GetNode().GetScale().x;
    const Vec2 reach(std::max(band.m_size.x + (board.GetSlotCount() - 1) * scale - 1, 0.0f),
                     GetAnimatedState().GetGameStateManager().GetCameraController().GetCameraHeight() / scale / 2);
    m_offset = glm::clamp(m_offset, -reach, reach);

    const int count = static_cast<int>(m_sortTargets.size());
    for (int index = 0; index < count; ++index) {
        const CardGroupVisualizer& row = *m_sortTargets[index];
        Node& node = row.GetNode();
        const float target = GetTargetScale(row);
        node.SetScale(
            Vec2(std::abs(target - node.GetScale().x) < 1e-4f ? target : Lerp(node.GetScale().x, target, share)));
        node.SetLocalPosition({-row.GetMiddleX() * node.GetScale().x + (&row == &board ? m_offset.x : 0),
                               band.GetPoint({0, count == 1 ? 0.5f : 1 - static_cast<float>(index) / (count - 1)}).y});
    }
}

} // namespace glyph
