/*
 * Lists the running game's highlights as cards, offers the recording quality as a setting, and
 * shows the best highlight among the end-of-game results. Both ways in get their list from
 * FindGamesHighlights, which first stops whatever card is playing, and both hand each highlight to
 * a HighlightStateDisplay, which does the playing and filming. There is one board for all of them,
 * so leaving the screen or cleaning up the results stops playback as well.
 */
#include "ui/highlights/HighlightScreen.h"

#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/GameStateManager.h"
#include "board/groups/ObjectSorter.h"
#include "engine/scene/ComponentTable.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/text/Label.h"
#include "engine/text/Markup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "online/OnlineManager.h"
#include "rules/cards/State.h"
#include "ui/highlights/HighlightStateDisplay.h"
#include "ui/hud/RunningGame.h"
#include "ui/settings/SettingsControls.h"

namespace glyph {
namespace {

// Stops playback before looking at the game, because a recording sets the real game aside for as
// long as it lives. With no game running the list is empty, so callers treat that like a game
// without highlights.
std::vector<HighlightState> FindGamesHighlights() {
    HighlightStateDisplay::StopAll();
    const AnimatedState* view = FindRunningGame();
    return view ? FindHighlights(view->GetState(), view->GetGameMetaData().get()) : std::vector<HighlightState>();
}

// The options are listed in the order of the presets, so an option's index is also the preset's
// index and is stored unchanged.
class HighlightQualityDropdown : public SettingsSelectDropdown {
    std::vector<std::string> GetInitialDropdownData() const override {
        std::vector<std::string> options;
        for (const HighlightQualitySettings& preset : HighlightQualitySettings::GetPresets())
            options.push_back(preset.GetDescription());
        return options;
    }
    int GetDefaultOption() const override { return HighlightQualitySettings::GetChosenIndex(); }
    void OnOptionSelected(int index) override { HighlightQualitySettings::SetChosenIndex(index); }
};

} // namespace

REGISTER_COMPONENT(HighlightScreen);
REGISTER_COMPONENT(HighlightTab);
REGISTER_COMPONENT(HighlightQualityDropdown);
REGISTER_COMPONENT(HighlightStateDisplay_EndScreen);

void HighlightScreen::Describe(ComponentTable<HighlightScreen>& table) {
    table.Inherit<UIScreen>()
        .Ref("highlights", &HighlightScreen::m_displayParent)
        .Ref("empty", &HighlightScreen::m_emptyNotice)
        .Ref("list", &HighlightScreen::m_scrollView);
}

void HighlightScreen::OnFocus() {
    UIScreen::OnFocus();
    // The band under the replay jumps to its place while this screen is open, rather than gliding behind it.
    if (const AnimatedState* view = FindRunningGame())
        view->GetObjectSorter().SetIsGliding(false);
    m_displayParent->DestroyChildren();
    // Ends as the last card made, so which one plays depends on the order of the list. It stays
    // null when there are no highlights.
    HighlightStateDisplay* latest = nullptr;
    for (HighlightState& highlight : FindGamesHighlights()) {
        latest = &Instantiate<HighlightStateDisplay>("HighlightSheet", *m_displayParent);
        latest->Initialize(std::move(highlight));
    }
    m_emptyNotice->SetActive(!latest);
    m_scrollView->GetNode().SetActive(latest);
    if (!latest)
        return;
    // Done before the watch starts, since a recording puts its own HUD in place of the game's. A
    // card exists only if a game was found, so the view is not tested again.
    FindRunningGame()->GetHud().DismissTabs();
    latest->OnWatchPressed();
    // The cards are new, so they are laid out now for SnapTo to find the card's final place.
    Layout::Rebuild(GetNode());
    m_scrollView->SnapTo(latest->GetNode());
}

void HighlightScreen::OnLoseFocus() {
    // Stopping this way drops a film still being made; only a press by the player keeps one cut
    // short.
    HighlightStateDisplay::StopAll();
    if (const AnimatedState* view = FindRunningGame())
        view->GetObjectSorter().SetIsGliding(true);
    UIScreen::OnLoseFocus();
}

void HighlightTab::Describe(ComponentTable<HighlightTab>& table) {
    table.Inherit<HudTab>().Ref("watch", &HighlightTab::m_watchButton);
}

void HighlightTab::OnLateUpdate() {
    if (const AnimatedState* view = GetIsSelected() ? FindRunningGame() : nullptr) {
        // In a daily game, or for a spectator, being unable to select cards does not matter; only
        // a running animation disables the button.
        const bool isOnlyWatching = view->GetState().GetIsDailyMode() || view->GetIsSpectator();
        m_watchButton->SetInteractable(!view->GetActionPlayer().GetIsAnimating() &&
                                       (view->GetCanSelectCards() || isOnlyWatching));
    }
    HudTab::OnLateUpdate();
}

void HighlightStateDisplay_EndScreen::Describe(ComponentTable<HighlightStateDisplay_EndScreen>& table) {
    using Self = HighlightStateDisplay_EndScreen;
    table.Ref("best", &Self::m_display)
        .Ref("bestPlay", &Self::m_bestPlayText)
        .Ref("partnerRow", &Self::m_partnerRow)
        .Ref("partnerName", &Self::m_displayNameText)
        .Ref("addFriend", &Self::m_addFriendButton)
        .Operation("OnAddFriendsPressed", &Self::OnAddFriendsPressed);
}

Routine HighlightStateDisplay_EndScreen::Present(Handle<EndScreen>) {
    const std::vector<HighlightState> highlights = FindGamesHighlights();
    const HighlightState* best = GetBestHighlight(highlights);
    GetNode().SetActive(best);
    if (!best)
        co_return;

    // A best highlight can only come from a running game, so there is a view here.
    const AnimatedState& view = *FindRunningGame();
    const PlayerEntry* partner = FindPartner(view);
    // Names are escaped because the label would otherwise read any markup in them.
    const std::string name = EscapeMarkup(best->GetActivePlayerDisplayName(view.GetState().GetYourUserID()));
    m_bestPlayText->SetText(view.GetState().GetIsCoopMode() ? "Best Play: " + name : "Best Play");
    m_partnerRow->SetActive(partner);
    if (partner) {
        m_displayNameText->SetText(EscapeMarkup(partner->GetDisplayName()));
        m_addFriendButton->SetInteractable(
            OnlineManager::Instance().m_friends.GetCanAddFriend(*view.GetGameMetaData(), partner));
    }
    // The card takes its highlight by value and so does not depend on this routine's list.
    m_display->Initialize(*best);
    // Borrows the board for 0.95 seconds, then keeps the picture and gives the board back, unless
    // the player has started watching meanwhile.
    co_await m_display->ShowThumbnail();
}

void HighlightStateDisplay_EndScreen::Cleanup() {
    HighlightStateDisplay::StopAll();
}

void HighlightStateDisplay_EndScreen::OnAddFriendsPressed() {
    // Turned off before sending, so a second press cannot send the request again.
    m_addFriendButton->SetInteractable(false);
    OnlineManager::Instance().m_friends.SendFriendRequest(*GameStateManager::Instance().GetGameData().m_gameMetaData,
                                                          {});
}

} // namespace glyph
