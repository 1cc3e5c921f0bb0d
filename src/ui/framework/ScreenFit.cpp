/*
 * Each update eases the canvas scaler's reference resolution towards the one for the display's
 * orientation, and m_settled is emitted when it lands. The conversions divide or multiply by the
 * root node's scale, so their results shift while that scale changes.
 */
#include "ui/framework/ScreenFit.h"

#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr float EASE_SECONDS = 0.1f;
// Nearer than this, in units, the ease is over.
constexpr float SNAP_DISTANCE = 0.5f;

Vec2 GetTargetReferenceResolution() {
    return ScreenFit::GetIsPortrait() ? ScreenFit::PORTRAIT_REFERENCE_RESOLUTION
                                      : ScreenFit::LANDSCAPE_REFERENCE_RESOLUTION;
}

} // namespace

REGISTER_COMPONENT(ScreenFit);

float ScreenFit::GetAspect() {
    return GetScreenSize().x / GetScreenSize().y;
}

bool ScreenFit::GetIsPortrait() {
    return !World::Get().GetDisplay().GetIsLandscape();
}

Vec2 ScreenFit::GetScreenSize() {
    return World::Get().GetDisplay().m_size;
}

Insets ScreenFit::GetSafeAreaInsets() const {
    const Insets& edges = World::Get().GetDisplay().m_unsafeEdges;
    // The edges are lengths, not points, but the conversion is a plain division, so it serves for
    // both: at a scale of 2, 88 pixels become 44 units.
    const Vec2 min = ScreenToUiPos(edges.GetMin());
    const Vec2 max = ScreenToUiPos(edges.GetMax());
    return {max.y, max.x, min.y, min.x};
}

Vec2 ScreenFit::WorldToScreenPos(Vec2 worldPoint) {
    if (!Camera::GetMain())
        throw std::logic_error("WorldToUiPos failed: Camera.main is null or disabled");
    return Camera::GetMain()->WorldToScreen(worldPoint);
}

ScreenOrientation ScreenFit::GetDeviceAutoRotate(const PlayerPrefs& prefs) {
    // A player who has stored nothing gets automatic rotation.
    return static_cast<ScreenOrientation>(
        prefs.GetInt(AUTO_ROTATE_KEY, static_cast<int>(ScreenOrientation::AUTO_ROTATION)));
}

void ScreenFit::SetDeviceAutoRotate(PlayerPrefs& prefs, ScreenOrientation orientation) {
    prefs.SetInt(AUTO_ROTATE_KEY, static_cast<int>(orientation));
    // Stored before the signal, so that a listener that reads the preferences finds the new value.
    prefs.Save();
    m_rotationChanged.Emit();
}

void ScreenFit::OnCreate() {
    m_canvasScaler = GetNode().Require<CanvasScaler>();
    // Set without easing, so the interface starts at the right resolution and OnUpdate has nothing
    // to do until the display turns.
    m_canvasScaler->SetReferenceResolution(GetTargetReferenceResolution());
}

void ScreenFit::OnUpdate() {
    // The exchange stores the new value and hands back the old one. An empty optional differs from
    // either bool, so the first frame logs as well.
    if (const bool isPortrait = GetIsPortrait(); std::exchange(m_wasPortrait, isPortrait) != isPortrait)
        Log::Info("Updating device orientation to: {}",
                  ToString(isPortrait ? ScreenOrientation::PORTRAIT : ScreenOrientation::LANDSCAPE_LEFT));
    const Vec2 current = m_canvasScaler->GetReferenceResolution();
    const Vec2 target = GetTargetReferenceResolution();
    if (current == target)
        return;

    // On real time, or a window that is resized while the game is paused would keep the wrong scale.
    const Vec2 next = SmoothDamp(current, target, m_targetReferenceVelocity, EASE_SECONDS, Time::GetRealDelta());
    // The damping only creeps closer, so the last step is made exact. Without that, the equality
    // test above would not end the ease and m_settled would not be emitted.
    const bool hasArrived = glm::distance(next, target) < SNAP_DISTANCE;
    m_canvasScaler->SetReferenceResolution(hasArrived ? target : next);
    if (hasArrived) {
        m_targetReferenceVelocity = Vec2(0);
        m_settled.Emit();
    }
}

} // namespace glyph
