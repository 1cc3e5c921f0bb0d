/*
 * Places two kinds of tutorial pointer late in each frame: an arrow drawn between two points, and
 * a frame that rings a target. Both work in display pixels, so points of the board go through the
 * camera first, and sizes are divided by a scale before they are set on a node. The arrow's
 * setters only store a target and a mode, which OnLateUpdate turns into a call of Place. Both can
 * destroy themselves once what they point at is gone.
 */
#include "ui/tutorial/ArrowPiece.h"

#include "board/cards/CardVisual.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Canvas.h"
#include "engine/scene/ComponentTable.h"
#include "ui/framework/ScreenFit.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/InputScreen.h"

#include <numbers>

namespace glyph {
namespace {

constexpr std::string_view DISPLAY = "display";
constexpr std::string_view HIGHLIGHTED = "isHighlighted";

// Without a main camera there is nothing to convert with, and the point is used as it is.
Vec2 ToScreen(Vec2 worldPoint) {
    return Camera::GetMain() ? ScreenFit::WorldToScreenPos(worldPoint) : worldPoint;
}

} // namespace

Rect FollowTarget::GetDisplayBounds(const Node& target) {
    const Rect bounds = target.GetWorldBounds();
    // The interface's world is the display's pixels; the board's is turned into them through the camera.
    if (target.GetComponentInParent<Canvas>() || !Camera::GetMain())
        return bounds;
    const Vec2 first = ScreenFit::WorldToScreenPos(bounds.m_min);
    const Vec2 second = ScreenFit::WorldToScreenPos(bounds.GetMax());
    // The conversion may swap which corner is the lower one, so the corners are sorted again.
    return Rect::FromCorners(glm::min(first, second), glm::max(first, second));
}

REGISTER_COMPONENT(ArrowPiece);
REGISTER_COMPONENT(FollowTarget);

void ArrowPiece::Describe(ComponentTable<ArrowPiece>& table) {
    table.Field("minHeight", &ArrowPiece::m_minHeight)
        .Field("targetOffset", &ArrowPiece::m_targetOffset)
        .Ref("arrow", &ArrowPiece::m_animator)
        .Ref("body", &ArrowPiece::m_canvasGroup)
        .Ref("marker", &ArrowPiece::m_endPositionAnimator);
}

void ArrowPiece::Initialize() {
    m_rect = m_animator->GetNode();
    m_endPositionObject = m_endPositionAnimator->GetNode();
    // Invisible until Place has given it a position and an opacity.
    m_canvasGroup->SetOpacity(0);
}

void ArrowPiece::Reset() {
    m_target = nullptr;
    // MAX matches no branch of OnLateUpdate, so the arrow is left where it is until a target is
    // set.
    m_pointMode = PointMode::MAX;
    m_isPointingToStart = true;
    m_canvasGroup->SetOpacity(0);
    SetDisplayState(false);
    SetEndPositionDisplayed(false);
}

// The start is already in display pixels and stays put, while the end follows the target each
// frame.
void ArrowPiece::SetTargetWorld(Node* target, Vec2 screenStart) {
    m_target = target;
    m_startPoint = screenStart;
    m_pointMode = PointMode::TARGET_WORLD;
}

// Both ends are world points, converted anew each frame so that they keep up with the camera. The
// target only places the marker; without one the arrow is still drawn.
void ArrowPiece::SetTargetWorld(Node* target, Vec2 worldStart, Vec2 worldEnd) {
    m_target = target;
    m_startPoint = worldStart;
    m_endPoint = worldEnd;
    m_pointMode = PointMode::POSITION_WORLD;
}

void ArrowPiece::SetTargetUI(Node* target, Vec2 start) {
    m_target = target;
    m_startPoint = start;
    m_pointMode = PointMode::UI;
}

void ArrowPiece::SetDisplayState(bool display) {
    if (m_animator)
        m_animator->SetBool(DISPLAY, display);
}

void ArrowPiece::SetEndPositionDisplayed(bool display) {
    if (m_endPositionAnimator)
        m_endPositionAnimator->SetBool(DISPLAY, display);
}

bool ArrowPiece::GetIsDisplayed() const {
    return GetNode().GetIsActiveInHierarchy() && m_animator->GetBool(DISPLAY);
}

Vec2 ArrowPiece::GetTipPosition() const {
    const Node& arrow = *m_rect;
    const float angle = arrow.GetRotation() * std::numbers::pi_v<float> / 180;
    // The arrow's own upward direction: a rotation of 0 gives (0, 1) and 90 gives (-1, 0). With a
    // height of 200 and a scale of 1.5, the tip then lies 150 pixels left of the centre.
    const Vec2 up{-std::sin(angle), std::cos(angle)};
    return arrow.GetWorldPosition() + up * (arrow.GetSize().y / 2 * GetScreenScale());
}

void ArrowPiece::Cleanup() {
    GetNode().Destroy();
}

float ArrowPiece::GetScreenScale() const {
    const ScreenFit* fit = ScreenFit::Find();
    return fit ? fit->GetScreenScale() : 1;
}

void ArrowPiece::OnLateUpdate() {
    if (m_pointMode == PointMode::TARGET_WORLD) {
        if (!m_target) {
            Cleanup();
            return;
        }
        if (const auto* card = m_target->GetComponent<CardVisual>()) {
            if (card->GetIsClearing()) {
                Cleanup();
                return;
            }
            // The arrow hides while its card is held, and returns if the card is let go without
            // clearing.
            SetDisplayState(InputScreen::GetSelectedCard() != card);
        }
        Place(m_startPoint, ToScreen(m_target->GetWorldPosition()));
    } else if (m_pointMode == PointMode::POSITION_WORLD) {
        std::optional<Vec2> marker;
        if (m_target)
            marker = ToScreen(m_target->GetWorldPosition());
        Place(ToScreen(m_startPoint), ToScreen(m_endPoint), marker);
    }
}

void ArrowPiece::Place(Vec2 start, Vec2 end, std::optional<Vec2> marker) {
    const float scale = GetScreenScale();
    const Vec2 gap = end - start;
    const float distance = glm::length(gap);
    // Points that coincide have no direction; zero avoids dividing by zero and leaves the arrow
    // upright.
    const Vec2 direction = distance <= 0.00001f ? Vec2(0) : gap / distance;
    const float offset = m_targetOffset * scale;
    const Vec2 from = start + direction * offset;
    const Vec2 to = end - direction * offset;
    Vec2 middle = (from + to) / 2.0f;
    // A short arrow keeps its tip at the end and grows backwards. With points 100 apart, an offset
    // of 20, a minimum of 100 and a scale of 1, it runs from 20 to 80; the centre moves from 50 to
    // 30, so that it covers -20 to 80. Its opacity is then 60 / 100 = 0.6.
    if (glm::length(to - middle) < m_minHeight * scale / 2)
        middle = to - direction * (m_minHeight * scale / 2);

    Node& arrow = *m_rect;
    arrow.SetWorldPosition(middle);
    // The inverse of the direction in GetTipPosition, so the two must change together.
    arrow.SetRotation(std::atan2(-direction.x, direction.y) * 180 / std::numbers::pi_v<float>);
    const float length = glm::length(to - from) / scale;
    m_canvasGroup->SetOpacity(std::clamp(length / m_minHeight, 0.5f, 1.0f));
    arrow.SetSizeDelta({arrow.GetSizeDelta().x, std::max(length, m_minHeight)});

    if (marker) {
        m_endPositionObject->SetWorldPosition(m_isPointingToStart ? *marker : end);
        m_endPositionObject->SetRotation(0);
    }
}

void FollowTarget::Describe(ComponentTable<FollowTarget>& table) {
    table.Field("sizeOffset", &FollowTarget::m_sizeOffset).Ref("frame", &FollowTarget::m_animator);
}

void FollowTarget::Initialize() {
    m_xform = m_animator->GetNode();
    Reset();
}

void FollowTarget::Reset() {
    m_target = nullptr;
    m_owner = nullptr;
    m_hasOwner = false;
    m_animator->SetBool(HIGHLIGHTED, true);
}

void FollowTarget::SetTarget(Node* target) {
    m_target = target;
    m_animator->SetBool(HIGHLIGHTED, target != nullptr);
}

void FollowTarget::SetTarget(Node* target, Component& owner) {
    SetTarget(target);
    // m_hasOwner is kept apart because an empty handle alone cannot tell an owner that has gone
    // from one that was never given.
    m_owner = owner;
    m_hasOwner = true;
}

void FollowTarget::Release() {
    // With an owner, OnLateUpdate calls this again in each frame of the fade; only the first call
    // starts it.
    if (std::exchange(m_isReleased, true))
        return;
    SetTarget(nullptr);
    StartRoutine(Fade());
}

Routine FollowTarget::Fade() {
    co_await WaitRealSeconds(0.3f);
    GetNode().Destroy();
}

void FollowTarget::OnLateUpdate() {
    if (!m_target || (m_hasOwner && !m_owner)) {
        // Without an owner, a frame that has lost its target just waits for another.
        if (m_hasOwner)
            Release();
        return;
    }
    // It goes with its target's screen, and stays behind whatever covers it, until the target shows again.
    const ScreenManager* screens = ScreenManager::Find();
    const bool isShown = m_target->GetIsActiveInHierarchy() && !(screens && screens->GetIsCovered(*m_target));
    m_xform->SetActive(isShown);
    if (!isShown)
        return;
    // Rings whatever the target looks like on the display, turned or scaled as it is.
    const Rect bounds = GetDisplayBounds(*m_target);
    const float scale = m_xform->GetParent() ? m_xform->GetParent()->GetWorldTransform().GetScale().x : 1;
    m_xform->SetWorldPosition(bounds.GetCentre());
    // Bounds are in pixels but the size is in the parent's units: 300 pixels at a scale of 1.5
    // make 200, and the margin is added after that. The lower limit avoids division by a scale of
    // zero.
    m_xform->SetSizeDelta(bounds.m_size / std::max(scale, 0.0001f) + m_sizeOffset);
}

} // namespace glyph
