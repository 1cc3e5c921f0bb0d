// The camera of the board and of the menus, and the backdrop that goes with it. The camera stays where it is: the wall
// and the far dust slide down as the score climbs. Whoever runs a game tells it the score and the palette to show.
#pragma once

#include "engine/render/ActiveList.h"
#include "engine/scene/Component.h"

namespace glyph {

class Animator;
class Backdrop;
class Camera;
class DateTime;
class ParticleSystem;
class RenderTexture;
struct BackgroundCosmetic;

class CameraController : public ActiveList<CameraController, Component> {
public:
    // The points that scroll the wall by one whole period, which is ten times the background scale.
    static constexpr float TEXTURE_SCALE = 50;

    static void Describe(ComponentTable<CameraController>& table);

    // The one enabled last, so a preview's takes over while the menu's is switched off. Null when there is none.
    static CameraController* Find() { return GetActive().empty() ? nullptr : GetActive().back(); }
    // Throws when there is none.
    static CameraController& Instance();

    Camera& GetCamera() const;
    // Both are halves of what is seen.
    float GetCameraWidth() const { return GetCameraHeight() * GetAspect(); }
    float GetCameraHeight() const;
    float GetAspect() const;
    float GetBackgroundScale() const { return GetCameraWidth() / BACKGROUND_DIVISOR; }
    float GetBackgroundHeight() const { return GetCameraHeight() / BACKGROUND_DIVISOR; }
    // Makes the camera draw into a new texture.
    std::shared_ptr<RenderTexture> SetupRenderTexture(int width, int height);

    void TransitionToBackground(const BackgroundCosmetic& cosmetic, bool animate);
    // An entry of the full palette, to blend to.
    void SetTargetPalette(int entry);
    // Picks which stretch of the wall is seen. The choice holds for five minutes.
    void ChooseScenery(const DateTime& now);

    // The ticker glides to this score.
    void SetTargetScore(int64_t score) { m_targetScore = static_cast<double>(score); }
    // The ticker jumps to it.
    void ResetCamera(int64_t score);
    double GetAnimatedScore() const { return m_animatedScore; }

    // Off, the wall stands still and the camera never shakes.
    void SetMoveBackground(bool moves) { m_moveBackground = moves; }
    void PlayShake() { Shake("CameraShake"); }
    void PlayShakeStrong() { Shake("CameraShakeStrong"); }
    void PlayShakeWeak() { Shake("CameraShakeWeak"); }

    // Fits the backdrop to the camera. It is done after every frame; call it before drawing out of turn.
    void UpdateBackground();

private:
    static constexpr float BACKGROUND_DIVISOR = 1.9f;

    void OnCreate() override { UpdateBackground(); }
    void OnLateUpdate() override;
    void Shake(std::string_view state);

    Handle<Camera> m_camera;
    Handle<Animator> m_animator;
    Handle<Backdrop> m_backdrop;
    Handle<ParticleSystem> m_farParticles;
    double m_targetScore = 0;
    double m_animatedScore = 0;
    double m_velocity = 0;
    // The score that the scenery stands at.
    double m_scrolledScore = 0;
    float m_sceneryOffset = 0;
    bool m_moveBackground = true;
    bool m_hasPalette = false;
};

} // namespace glyph
