// Shows and hides the screens, and routes the back key. There is no stack of screens: displaying one may dismiss the
// others, and the drawing order always follows the layers. It lives for the whole run, on the root of the interface.
#pragma once

#include "engine/scene/MonoSingleton.h"
#include "ui/framework/ScreenRegistry.h"

#include <deque>

namespace glyph {

class Animator;
class Label;

class ScreenManager : public MonoSingleton<ScreenManager, ScreenRegistry> {
public:
    static void Describe(ComponentTable<ScreenManager>& table);

    // Builds it, with every screen, unless it exists.
    static ScreenManager& CreateInstance();

    // These two dismiss the others now and show the screen at the manager's next frame step, so the caller can still
    // prepare the screen that they return.
    template <std::derived_from<UIScreen> T>
    T* DisplayScreen(bool hideOtherScreens = true) {
        return static_cast<T*>(Enqueue(LoadScreen<T>(), hideOtherScreens));
    }
    UIScreen* LoadAndDisplayScreen(std::string_view name, bool hideOtherScreens);

    // These show it at once.
    void DisplayScreen(UIScreen& screen, bool hideOtherScreens = true);
    UIScreen* DisplayScreen(ScreenType type, bool hideOtherScreens = true);
    void ShowScreen(UIScreen& screen);

    // All of these accept null, and a screen that is not there.
    void DisplayPiece(UIPiece* piece);
    void HideScreen(UIScreen* screen);
    void HideScreen(ScreenType type) { HideScreen(FindScreen(type)); }
    template <std::derived_from<UIScreen> T>
    void HideScreen() {
        HideScreen(GetScreen<T>());
    }
    void HideAllButLoadScreen();

    // Hides the screen and shows again those it dismissed. When that would leave nothing to tap, m_stranded is emitted.
    void ReturnFrom(UIScreen& screen);
    Signal<> m_stranded;

    // The screen last shown, while it is active.
    UIScreen* GetActiveScreen() const { return m_activeScreen; }
    void ForceSetActiveScreen(UIScreen* screen) { m_activeScreen = screen; }
    bool ShouldShowPauseScreen() const { return !m_activeScreen; }

    // The pause menu and the dictionary, over a game.
    void ToggleMenu();
    void HideMenu();
    void ToggleDictionaryScreen();
    Signal<bool> m_pauseRequested;

    // Fades the whole display out or in. It cannot be touched while it is out.
    void SetIsFaded(bool isFaded);

    // A display whose top edge is hidden by its bezel: each screen's content is moved down below it, while its
    // backdrop still covers the whole display.
    bool GetIsUsingBlackBar() const { return m_isUsingBezelDisplay; }
    bool GetIsUsingTallDisplay() const { return m_isUsingTallDisplay; }
    void AddOffsetToScreen(UIScreen& screen);

    // For a developer: a line added to the log on the display.
    void SetText(std::string_view text);

private:
    struct Request {
        Handle<UIScreen> m_screen;
        bool m_hideOtherScreens;
    };

    void OnCreate() override;
    void OnUpdate() override;

    UIScreen* Enqueue(UIScreen* screen, bool hideOtherScreens);
    void MakeWayFor(UIScreen& screen, bool hideOtherScreens);
    std::vector<Handle<UIScreen>> DismissAllBut(const UIScreen* kept);
    bool GetIsActive(ScreenType type) const;
    void PressBackKey();

    Handle<Animator> m_fadeOutAnimator;
    Handle<Node> m_bezelOffset;
    Handle<Label> m_runCountText;
    Handle<Label> m_textText;
    bool m_isUsingBezelDisplay = false;
    bool m_isUsingTallDisplay = false;
    std::vector<Handle<UIScreen>> m_offsetScreens;
    Handle<UIScreen> m_activeScreen;
    std::deque<Request> m_elementsToDisplay;
};

} // namespace glyph
