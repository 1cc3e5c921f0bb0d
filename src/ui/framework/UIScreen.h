// The base of every screen. A screen is hidden, shown or dismissing. It exists from start-up, before the save is
// loaded, so it reads the player's data when it is focused and not when it is created.
#pragma once

#include "ui/framework/ScreenType.h"
#include "ui/framework/UIElement.h"

namespace glyph {

class Animator;

class UIScreen : public UIElement {
public:
    static constexpr std::string_view SAFE_AREA_PARENT_NAME = "SafeZoneParent";
    static constexpr std::string_view DISPLAY_ANIM_NAME = "DisplayScreen";
    static constexpr std::string_view DISMISS_ANIM_NAME = "DismissScreenAnim";

    static void Describe(ComponentTable<UIScreen>& table);

    ScreenType GetScreenType() const { return m_type; }
    // Whether displaying another screen may dismiss this one.
    virtual bool GetIsDismissible() const { return true; }
    bool GetIsDismissing() const { return m_dismissing; }
    bool GetIsShowing() const { return GetNode().GetIsActiveInHierarchy() && !m_dismissing; }

    // At the first lookup.
    virtual void Load() { m_loaded = true; }
    bool GetIsLoaded() const { return m_loaded; }

    virtual void OnFocus();
    virtual void OnLoseFocus();
    // The end of the dismiss clip.
    virtual void Disable();
    virtual void ForceDisable();

    // What the back button and the back key do: dismisses this screen, and shows again those that it took the place of.
    virtual void GoBack();

    // Puts the content under a node that keeps to the safe area, unless the template has done so.
    Node& ApplySafeArea();

protected:
    explicit UIScreen(ScreenType type) : UIElement(GetLayerOf(type)), m_type(type) {}

    virtual void PlayFocusAnim();
    // Whether focusing it while it is active plays the focus clip again.
    virtual bool GetShouldFocusWhenActive() const { return m_dismissing; }
    void PlayDismissAnim();
    // The one on the screen's own node, if any.
    Animator* GetAnimator() const;

private:
    friend class ScreenManager;

    ScreenType m_type;
    bool m_loaded = false;
    bool m_dismissing = false;
    std::vector<Handle<UIScreen>> m_cameFrom;
};

} // namespace glyph
