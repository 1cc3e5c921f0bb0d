// The ways to a game's highlights: the screen that lists them all, its tab in the HUD, and the best one in the results.
#pragma once

#include "ui/framework/UIScreen.h"
#include "ui/hud/HudTab.h"
#include "ui/results/ResultsSection.h"

namespace glyph {

class Button;
class HighlightStateDisplay;
class Label;
class ScrollView;

class HighlightScreen : public UIScreen {
public:
    static void Describe(ComponentTable<HighlightScreen>& table);

    HighlightScreen() : UIScreen(ScreenType::HIGHLIGHT) {}

    // Plays the latest one.
    void OnFocus() override;
    void OnLoseFocus() override;

private:
    Handle<Node> m_displayParent;
    Handle<Node> m_emptyNotice;
    Handle<ScrollView> m_scrollView;
};

class HighlightTab : public HudTab {
public:
    static void Describe(ComponentTable<HighlightTab>& table);

    HighlightTab() : HudTab(PRIORITY) {}

private:
    static constexpr float PRIORITY = 4;

    void OnLateUpdate() override;

    Handle<Button> m_watchButton;
};

class HighlightStateDisplay_EndScreen : public ResultsSection {
public:
    static void Describe(ComponentTable<HighlightStateDisplay_EndScreen>& table);

    Routine Present(Handle<EndScreen> screen) override;
    void Cleanup() override;

private:
    void OnAddFriendsPressed();

    Handle<HighlightStateDisplay> m_display;
    Handle<Label> m_bestPlayText;
    Handle<Node> m_partnerRow;
    Handle<Label> m_displayNameText;
    Handle<Button> m_addFriendButton;
};

} // namespace glyph
