// Keeps the interface fitted to the display as it turns, and converts between the board's, the display's and the
// interface's coordinates. It sits beside the screen manager.
#pragma once

#include "core/Enum.h"
#include "engine/scene/MonoSingleton.h"

namespace glyph {

class CanvasScaler;
class PlayerPrefs;

// Stored in the preferences by number.
NAMED_ENUM(ScreenOrientation, PORTRAIT = 1, PORTRAIT_UPSIDE_DOWN, LANDSCAPE_LEFT, LANDSCAPE_RIGHT, AUTO_ROTATION);

class ScreenFit : public MonoSingleton<ScreenFit> {
public:
    static constexpr Vec2 PORTRAIT_REFERENCE_RESOLUTION{414, 736};
    static constexpr Vec2 LANDSCAPE_REFERENCE_RESOLUTION{736, 414};

    static float GetAspect();
    static bool GetIsPortrait();
    // In pixels.
    static Vec2 GetScreenSize();
    // Pixels to a unit of the interface.
    float GetScreenScale() const { return GetNode().GetScale().x; }
    const Rect& GetRect() const { return GetNode().GetRect(); }
    // The unsafe edges, in units.
    Insets GetSafeAreaInsets() const;

    // Both throw when there is no camera.
    static Vec2 WorldToScreenPos(Vec2 worldPoint);
    Vec2 WorldToUiPos(Vec2 worldPoint) const { return ScreenToUiPos(WorldToScreenPos(worldPoint)); }
    Vec2 ScreenToUiPos(Vec2 screenPoint) const { return screenPoint / GetScreenScale(); }
    Vec2 UiToScreenPos(Vec2 uiPoint) const { return uiPoint * GetScreenScale(); }

    // The player's rotation setting. Changing it is announced, for whoever owns the window to obey.
    static ScreenOrientation GetDeviceAutoRotate(const PlayerPrefs& prefs);
    void SetDeviceAutoRotate(PlayerPrefs& prefs, ScreenOrientation orientation);
    Signal<> m_rotationChanged;

    // The interface has come to rest in a new orientation.
    Signal<> m_settled;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Handle<CanvasScaler> m_canvasScaler;
    Vec2 m_targetReferenceVelocity{0};
    // None before the first frame.
    std::optional<bool> m_wasPortrait;
};

} // namespace glyph
