/*
 * Carries out the clicks that start, resume, replay or leave a game. Solo starts go through
 * StartSingleplayerGame, which joins a saved state, if there is one, with the local player's
 * metadata and hands both to the scene loader. Buttons that depend on the game in progress ask
 * GetRunningGame for its state and choose from its kind where to go; null means that no game
 * counts as running. The others pass a fixed or configured scene, screen or mode straight on.
 */
#include "ui/menu/GameButtons.h"

#include "board/game/GameStateManager.h"
#include "core/Log.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "rules/cards/State.h"
#include "ui/framework/SceneLoader.h"
#include "ui/framework/ScreenManager.h"
#include "ui/menu/ModePreferences.h"
#include "ui/menu/ModeSelectScreen.h"

namespace glyph {
namespace {

constexpr std::string_view DATA_SCENE = "DataScene";
constexpr std::string_view ONLINE_COOP_SCENE = "OnlineCoopScene";

// Null in the menu, where a preview does not count.
const State* GetRunningGame() {
    // The returned pointer does not keep the state alive, so callers use it within the click and
    // do not store it.
    const GameStateManager* game = GameStateManager::Find();
    return game && !SceneLoader::Instance().GetIsInMenuScene() ? game->GetCurrentState().get() : nullptr;
}

} // namespace

REGISTER_COMPONENT(LoadModeButton);
REGISTER_COMPONENT(SingleplayerButton);
REGISTER_COMPONENT(LoadMenuButton);
REGISTER_COMPONENT(LoadShopScreen);
REGISTER_COMPONENT(LoadMultiplayerScreenButton);
REGISTER_COMPONENT(PlayAgainButton);
REGISTER_COMPONENT(LoadSceneButton);
REGISTER_COMPONENT(NewGameButton);
REGISTER_COMPONENT(ModeSelectButton);
REGISTER_COMPONENT(RematchButton);
REGISTER_COMPONENT(LeaderboardButton);

std::shared_ptr<State> LoadSavedGame(GameMode gameMode) {
    const GameFiles files = PlayerProgress::Instance().GetGameFiles();
    // The check and the file name get the same null and mode, so both speak of one save.
    if (!files.GetHasSave(nullptr, gameMode, true))
        return nullptr;
    return files.LoadStateFromPath(files.GetFileName(nullptr, gameMode));
}

void StartSingleplayerGame(GameMode gameMode) {
    GameLoadingData data{.m_gameMode = gameMode,
                         .m_state = LoadSavedGame(gameMode),
                         .m_gameMetaData = PlayerProgress::Instance().m_profile.GetLocalUser().CreateSoloMetaData()};
    // Has to come before the move below, while m_state can still be asked. With no save the state
    // is null, this stays false, and the game begins anew.
    data.m_fromFile = data.m_state != nullptr;
    SceneLoader::Instance().LoadGame(std::move(data));
}

void LoadModeButton::Describe(ComponentTable<LoadModeButton>& table) {
    table.Field("gameMode", &LoadModeButton::m_gameMode);
}

void SingleplayerButton::OnClick() {
    constexpr GameMode BOUGHT_MODES[] = {GameMode::ADVANCED, GameMode::ADVENTURE_ZEN, GameMode::DAILY_ZEN};
    // Unlocked characters or any one of these modes is enough to open the mode screen. Otherwise
    // the click starts the button's own mode, which is Zen by default.
    if (GetHasCharactersUnlocked() || std::ranges::any_of(BOUGHT_MODES, GetIsModeUnlocked))
        ScreenManager::Instance().GetScreen<ModeSelectScreen>()->Initialize(std::nullopt, false);
    else
        LoadModeButton::OnClick();
}

void LoadMenuButton::OnClick() {
    SceneLoader::Instance().LoadMenuScene(true);
}

void LoadShopScreen::OnClick() {
    SceneLoader::Instance().LoadMenuSceneAndScreen(ScreenType::SHOP);
}

void LoadMultiplayerScreenButton::OnClick() {
    // Puts time back to normal speed before the scene changes, so that a game left at another
    // speed does not pass it on.
    Time::SetScale(1);
    const State* state = GetRunningGame();
    // Co-op is tested before adventure, so a game that is both leads to the multiplayer screen. A
    // co-op puzzle fails this test and goes on to the adventure test, or else to the plain menu.
    if (state && state->GetIsCoopMode() && !state->GetIsPuzzleMode())
        SceneLoader::Instance().LoadMenuSceneAndScreen(ScreenType::MULTIPLAYER);
    else if (state && state->GetIsAdventureMode())
        SceneLoader::Instance().LoadMenuSceneAndScreen(ScreenType::ADVENTURE);
    else
        SceneLoader::Instance().LoadMenuScene(true);
}

void PlayAgainButton::OnClick() {
    const State* state = GetRunningGame();
    if (!state)
        return;
    // Here adventure is tested first, so even a co-op adventure returns to the adventure screen.
    // Another solo game is played again through GameStateManager, and a co-op game is fetched anew
    // from its cached metadata; without that metadata the click does nothing.
    if (state->GetIsAdventureMode())
        SceneLoader::Instance().LoadMenuSceneAndScreen(ScreenType::ADVENTURE);
    else if (!state->GetIsCoopMode())
        GameStateManager::Instance().PlayAgain(GameMode::UNDECIDED);
    else if (const auto cached = SceneLoader::Instance().GetCachedGameData(); cached && cached->m_gameMetaData)
        OnlineManager::Instance().m_games.DownloadAndPlayGame(*cached->m_gameMetaData, {}, state->GetYourGameMode());
}

void LoadSceneButton::Describe(ComponentTable<LoadSceneButton>& table) {
    table.Field("sceneName", &LoadSceneButton::m_sceneName);
}

void LoadSceneButton::OnClick() {
    SceneLoader::Instance().LoadScene(m_sceneName);
}

void NewGameButton::OnClick() {
    const std::string active(World::Get().GetActiveScene().GetName());
    SceneLoader::Instance().LoadScene(active == DATA_SCENE ? std::string(ONLINE_COOP_SCENE) : active);
}

void ModeSelectButton::Describe(ComponentTable<ModeSelectButton>& table) {
    table.Field("gameMode", &ModeSelectButton::m_gameMode);
}

void ModeSelectButton::OnClick() {
    // Outside a mode select screen the click does nothing.
    if (auto* screen = GetNode().GetComponentInParent<ModeSelectScreen>())
        screen->OnModeSelected(m_gameMode);
}

void RematchButton::OnClick() {
    Log::Error("RematchButton deprecated!");
}

void LeaderboardButton::OnClick() {
    const State* state = GetRunningGame();
    // Only a running game can ask for the old score's board. With none running, the mode is MAX
    // and the board is SCORE.
    const bool usesOldScore = state && !state->m_usingNewScore;
    SocialManager::Instance().ShowLeaderboard(state ? state->GetYourGameMode() : GameMode::MAX,
                                              usesOldScore ? LeaderboardID::SCORE_OLD : LeaderboardID::SCORE);
}

} // namespace glyph
