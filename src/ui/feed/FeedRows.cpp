/*
 * Gives rows their own click actions: opening a screen, a link, a puzzle or a single-player game.
 * The overrides call FeedEntry::OnClick first, so the pressed row is the current entry before
 * anything else happens.
 */
#include "ui/feed/FeedRows.h"

#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "platform/Links.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/GameButtons.h"
#include "ui/menu/ModePreferences.h"

namespace glyph {

REGISTER_COMPONENT(FeedEntry_DisplayScreen);
REGISTER_COMPONENT(FeedEntry_OpenLink);
REGISTER_COMPONENT(FeedEntry_PlayPuzzle);
REGISTER_COMPONENT(FeedEntry_OpenScene);

void FeedEntry_DisplayScreen::OnClick() {
    FeedEntry::OnClick();
    // No id is passed here, so the base click must already have made this row the current entry.
    PlayerProgress::Instance().m_feed.SetCompletedValue(COMPLETED_ENTRY);
    ScreenManager::Instance().DisplayScreen(GetFeedData().m_screenToDisplay, GetFeedData().m_hideOtherScreens);
}

void FeedEntry_OpenLink::OnClick() {
    FeedEntry::OnClick();
    Links::OpenUrl(GetFeedData().m_url);
}

void FeedEntry_PlayPuzzle::OnClick() {
    FeedEntry::OnClick();
    SceneLoader::Instance().LoadTutorial(GetFeedData().m_puzzleRef);
}

// Ignores the caller's flag and passes false, so the row is never sunk or darkened, whatever the
// state holds under its id.
void FeedEntry_OpenScene::Initialize(const FeedData& data, std::string id, bool) {
    FeedEntry::Initialize(data, std::move(id), false);
}

// Needs Initialize to have run, as it reads the row's data. The state is only read during the
// call; 12 turns and 340 points give "12 turns remaining, 340 score."
void FeedEntry_OpenScene::UpdateData(const State* state) {
    const FeedData& data = GetFeedData();
    SetTexts(data.m_title, state ? fmt::format("{} turns remaining, {} score.", state->GetTurnsRemaining(),
                                               FormatNumber(state->GetScore()))
                                 : data.m_description);
}

void FeedEntry_OpenScene::OnClick() {
    FeedEntry::OnClick();
    const GameMode gameMode = GetFeedData().m_gameMode;
    // As the single-player screen shows a mode that has not been bought: locked, beside the way to the shop.
    if (GetIsModeUnlocked(gameMode))
        StartSingleplayerGame(gameMode);
    else
        ScreenManager::Instance().DisplayScreen(ScreenType::SINGLEPLAYER);
}

} // namespace glyph
