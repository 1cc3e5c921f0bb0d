/*
 * Turns the score into movement of the scenery. SetTargetScore sets the goal, each late update
 * eases the animated score towards it, and UpdateBackground then places the wall and moves the far
 * particles by the change since it last scrolled. ResetCamera skips the easing.
 */
#include "board/looks/CameraController.h"

#include "board/looks/Backdrop.h"
#include "core/DateTime.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "rules/words/CustomRandom.h"

namespace glyph {
namespace {

constexpr float SCORE_TICK_TIME = 0.2f;
constexpr float PERIOD_PER_SCALE = 10;
// World units that the far particles sink for each point.
constexpr float FAR_PARTICLES_MULTIPLIER = 0.1f;
// The far particles are made for a camera of this size, and are scaled to keep their size on screen.
constexpr float FAR_PARTICLES_CAMERA_SIZE = 18;
// The wall reaches this far past the view, so that no shake shows its edge.
constexpr float SHAKE_MARGIN = 0.6f;
constexpr std::chrono::minutes SCENERY_PERIOD{5};

} // namespace

REGISTER_COMPONENT(CameraController);

void CameraController::Describe(ComponentTable<CameraController>& table) {
    table.Ref("camera", &CameraController::m_camera)
        .Ref("shaker", &CameraController::m_animator)
        .Ref("backdrop", &CameraController::m_backdrop)
        .Ref("farParticles", &CameraController::m_farParticles);
}

CameraController& CameraController::Instance() {
    if (!Find())
        throw std::logic_error("there is no CameraController");
    return *Find();
}

Camera& CameraController::GetCamera() const {
    return *m_camera;
}

float CameraController::GetCameraHeight() const {
    return m_camera->GetOrthographicSize();
}

float CameraController::GetAspect() const {
    return m_camera->GetAspect();
}

// A new target can change the camera's aspect, and with it the width of the view, so the backdrop
// is fitted again before the texture is returned.
std::shared_ptr<RenderTexture> CameraController::SetupRenderTexture(int width, int height) {
    m_camera->SetTargetTexture(std::make_shared<RenderTexture>(glm::ivec2(width, height)));
    UpdateBackground();
    return m_camera->GetTargetTexture();
}

void CameraController::TransitionToBackground(const BackgroundCosmetic& cosmetic, bool animate) {
    m_backdrop->SetCosmetic(cosmetic, animate);
    // A negative entry leaves the palette as it is.
    if (const int entry = cosmetic.GetColourPaletteIndex(); entry >= 0)
        SetTargetPalette(entry);
    UpdateBackground();
}

void CameraController::SetTargetPalette(int entry) {
    // The first palette appears at once, and later ones blend.
    m_backdrop->SetPalette(entry, std::exchange(m_hasPalette, true));
}

void CameraController::ChooseScenery(const DateTime& now) {
    // The seed is the five-minute slot within the hour, from 0 to 11: at 14:23 it is 23 / 5 = 4,
    // the same as at 15:21.
    m_sceneryOffset = CustomRandom(now.GetTimeOfDay() % std::chrono::hours(1) / SCENERY_PERIOD).Range(0, 2) / 3.0f;
}

void CameraController::ResetCamera(int64_t score) {
    SetTargetScore(score);
    m_animatedScore = m_targetScore;
    // Speed left from an earlier glide would carry the ticker away from the new score.
    m_velocity = 0;
}

void CameraController::Shake(std::string_view state) {
    if (m_moveBackground)
        m_animator->Restart(state);
}

void CameraController::OnLateUpdate() {
    m_animatedScore = SmoothDamp(m_animatedScore, m_targetScore, m_velocity, SCORE_TICK_TIME, Time::GetDelta());
    UpdateBackground();
}

void CameraController::UpdateBackground() {
    // Takes only the change since the last scroll, so a second call in the same frame moves the
    // particles no further. While the background is off, the scrolled score stays put, and the
    // wall with it.
    const double climb = m_moveBackground ? m_animatedScore - std::exchange(m_scrolledScore, m_animatedScore) : 0;
    const Vec2 view = 2.0f * Vec2(GetCameraWidth(), GetCameraHeight());
    m_backdrop->Place(view + 2 * SHAKE_MARGIN, GetBackgroundScale() * PERIOD_PER_SCALE,
                      Vec2(m_sceneryOffset, glm::fract(m_scrolledScore / TEXTURE_SCALE)));

    // The node's scale also acts on its size and scroll, so both are divided by it. At a camera
    // height of 9 the scale is 0.5, and 10 points sink the particles by 1 world unit, which is 2
    // of their own.
    const float scale = GetCameraHeight() / FAR_PARTICLES_CAMERA_SIZE;
    m_farParticles->GetNode().SetScale(Vec2(scale));
    m_farParticles->GetNode().SetSizeDelta(view / scale);
    m_farParticles->Scroll(Vec2(0, -climb * FAR_PARTICLES_MULTIPLIER / scale));
}

} // namespace glyph
