/*
 * Starts the loader's cached game in a newly made scene and carries signals between the board and
 * the rest of the program. Start adds the session to the scene, connects it, and only then starts
 * the board, so that nothing the board emits while starting is missed. Finished games, failures
 * and requests to leave go on to a screen or back through LoadManager, and finished turns go to
 * the server through TurnUploads.
 */
#include "app/GameSession.h"

#include "app/LoadManager.h"
#include "board/game/AnimatedState.h"
#include "board/game/FirstTimeTutorials.h"
#include "engine/script/ScriptMachine.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/OtherHighScores.h"
#include "ui/daily/DailyChallengeScreen.h"
#include "ui/framework/LoadScreen.h"
#include "ui/framework/ScreenManager.h"
#include "ui/hud/GameHud.h"
#include "ui/intro/Puzzles.h"
#include "ui/results/EndScreen.h"

namespace glyph {
namespace {

// Serves both a failed load and an expired turn. The load screen gets the message and a callback
// that leads to the menu, asking for the game to be saved.
void ShowFailureAndLeave(const std::string& message) {
    ScreenManager::Instance().GetScreen<LoadScreen>()->SetLoadState(
        false, message, [] { LoadManager::Instance().LoadMenuScene(true); });
}

// The stars are counted only for today's challenge, and only for a player of the game: not for a challenge that a
// new day has replaced meanwhile, nor for one that was only watched.
void ShowDailyResults(GameStateManager& game) {
    // The screen is shown in any case; the conditions below decide only whether the challenge is
    // reported to it as complete.
    auto& screen = *ScreenManager::Instance().GetScreen<DailyChallengeScreen>();
    ScreenManager::Instance().DisplayScreen(screen);
    const AnimatedState* view = game.GetCurrentAnimatedState();
    const auto& challenge = game.GetGameData().m_dailyChallengeInfo;
    if (view && view->GetIsInGame() && challenge &&
        PlayerProgress::Instance().m_daily.GetIsCurrentChallenge(challenge->m_challengeID))
        screen.OnChallengeComplete();
}

// For a game scene that was opened without being told which game to play.
GameLoadingData GetDefaultGameData() {
    const auto metaData = std::make_shared<GameMetaData>();
    metaData->m_players = {PlayerProgress::Instance().m_profile.GetPlayerEntry()};
    return {.m_gameMode = GameMode::ADVANCED, .m_gameMetaData = metaData};
}

} // namespace

void GameSession::Start(Node& scene) {
    LoadManager& loader = LoadManager::Instance();
    // LoadGame fills the cache before it opens a scene, but a scene opened by name alone may find
    // it empty.
    if (!loader.GetCachedGameData())
        loader.SetCachedGameData(GetDefaultGameData());
    const GameLoadingData& data = *loader.GetCachedGameData();
    auto& session = scene.AddComponent<GameSession>();
    session.m_game = scene.GetComponentInChildren<GameStateManager>();
    const bool isPreview = data.m_gameMode == GameMode::PREVIEW;
    // A preview is loaded beside the menu, so it gets neither the connections that change screens
    // and scenes nor those to the server, and no HUD.
    if (!isPreview) {
        session.ConnectScreens();
        session.ConnectServer();
    }
    // This comes after ConnectServer, which sets the same callback: a daily challenge replaces the
    // general scores with its own.
    if (const auto& daily = data.m_dailyChallengeInfo)
        session.m_game->m_getOtherHighScores =
            std::bind_front(DailyChallengeScreen::GetDailyHighScores, daily->m_challengeID);
    // One HUD serves the games of the whole run, since it is static and not part of the scene.
    static GameHud s_hud;
    session.m_game->StartGame(data, PlayerProgress::Instance(), isPreview ? nullptr : &s_hud);
}

void GameSession::ConnectScreens() {
    LoadManager& loader = LoadManager::Instance();
    Listen(loader.m_leavingForMenu, [this](bool saveGame) { m_game->OnLeavingForMenu(saveGame); });
    Listen(ScreenManager::Instance().m_pauseRequested, [this](bool isPaused) { m_game->SetIsPaused(isPaused); });

    Listen(m_game->m_failedToLoad, ShowFailureAndLeave);
    Listen(m_game->m_turnExpired, ShowFailureAndLeave);
    Listen(m_game->m_gameFinished, [this](GameEnding ending) { OnGameFinished(ending); });
    Listen(m_game->m_playAgainRequested, [&loader](const GameLoadingData& data) { loader.LoadGame(data); });
    // With false, this way back does not ask for the game to be saved, unlike the one after a
    // failure.
    Listen(m_game->m_menuRequested, [&loader] { loader.LoadMenuScene(false); });
    Listen(m_game->m_scriptEvent, ScriptMachine::Broadcast);
    // The puzzle's script deals its line-up, and leads the player through it.
    Listen(m_game->m_puzzleRequested,
           [this](const std::string& puzzle) { ScriptMachine::Start(m_game->GetNode(), GetPuzzleScript(puzzle)); });
    Listen(m_game->m_loadComplete, [](AnimatedState& view) { StartFirstTimeTutorial(view); });
}

void GameSession::ConnectServer() {
    TurnUploads& turns = OnlineManager::Instance().m_turns;
    m_game->m_getOtherHighScores = [] { return GetOtherPlayersHighScores(PlayerProgress::Instance().m_save); };
    Listen(m_game->m_turnReady, [this, &turns](const std::shared_ptr<State>& state, int turnStartActionIndex) {
        turns.SendTurn(state, turnStartActionIndex, m_game->GetGameData().m_gameMetaData,
                       [game = m_game](bool success) {
                           // The upload may end after the scene has gone, so the callback keeps
                           // its own handle to the game and tests it, and does not touch the
                           // session.
                           if (game)
                               game->OnUploadComplete(success);
                       });
    });
    Listen(m_game->m_coopGameAbandoned,
           [&turns](const std::shared_ptr<GameMetaData>& metaData) { turns.SendAbandonedGame(*metaData); });
    Listen(OnlineManager::Instance().m_games.m_playAgainWanted, [this] { m_game->PlayAgain(GameMode::UNDECIDED); });
    Listen(turns.m_turnSent, [] { ScreenManager::Instance().DisplayScreen(ScreenType::TURN_SENT); });
}

// Only an adventure leaves the scene at once; the other endings hand the finished game to a
// screen.
void GameSession::OnGameFinished(GameEnding ending) {
    if (ending == GameEnding::ADVENTURE)
        LoadManager::Instance().LoadMenuSceneAndScreen(ScreenType::ADVENTURE);
    else if (ending == GameEnding::DAILY_CHALLENGE)
        ShowDailyResults(*m_game);
    else
        EndScreen::Show(*m_game);
}

} // namespace glyph
