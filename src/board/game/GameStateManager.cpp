/*
 * Runs one game at a time from loading data to the menu: it builds or loads the State, puts an
 * AnimatedState view and a HUD on it, and reports all that concerns the world outside through
 * signals. StartGame must come first, since it sets the progress and the HUD that the other
 * methods rely on. New games, puzzles and saved games all pass through ShowGame, and RemoveView is
 * its counterpart. A replay moves the state, view and HUD into m_setAside and uses the same
 * members for itself, so methods that concern the real game call EndReplay first or refuse to act.
 */
#include "board/game/GameStateManager.h"

#include "board/books/BookManager.h"
#include "board/game/ActionPlayer.h"
#include "board/game/AnimatedState.h"
#include "board/game/BoardHud.h"
#include "board/game/EndSequence.h"
#include "board/game/Rewinder.h"
#include "board/game/TimeManager.h"
#include "board/game/TurnDisplay.h"
#include "board/input/InputController.h"
#include "board/looks/CameraController.h"
#include "board/looks/ColourCycle.h"
#include "board/score/TextManager.h"
#include "board/sound/SfxManager.h"
#include "core/Log.h"
#include "core/RandomSource.h"
#include "core/Record.h"
#include "engine/scene/ComponentTable.h"
#include "engine/scene/Time.h"
#include "engine/templates/TemplateLibrary.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"
#include "rules/cards/State.h"
#include "rules/modes/GameStart.h"

namespace glyph {
namespace {

constexpr const char* EXPIRED_TEXT =
    "Your matchmade turn has expired after 30 minutes of inactivity. Please start a new game";

// The rewinder is told to wait before the HUD makes its offer, so it is ready however soon the
// offer is answered.
void GreetPlayer(AnimatedState& view, bool hideOtherScreens) {
    view.GetRewinder().AwaitLastTurn();
    view.GetHud().ShowLastTurnReplay(view, hideOtherScreens);
}

} // namespace

REGISTER_COMPONENT(GameStateManager);

// The input is optional because a preview has none, which is why it is tested before each use. The
// camera is required and is used unchecked.
void GameStateManager::Describe(ComponentTable<GameStateManager>& table) {
    table.Ref("boardCamera", &GameStateManager::m_cameraController)
        .OptionalRef("input", &GameStateManager::m_currentInputController);
}

// Turns any std::exception during setup into one signal. The half-built view is removed before the
// signal goes out, so listeners find no game loaded and no state left.
template <class Start>
void GameStateManager::TryStart(Start start) {
    try {
        start();
    } catch (const std::exception& error) {
        const std::string message = fmt::format("Failed to load game: {}", error.what());
        Log::Error("{}", message);
        RemoveView();
        m_failedToLoad.Emit(message);
    }
}

void GameStateManager::StartGame(GameLoadingData gameData, PlayerProgress& progress, BoardHud* hud) {
    m_gameData = std::move(gameData);
    m_progress = &progress;
    m_hud = hud;
    AnalyticsManager::s_tutorialStep = 0;
    ColourCycle::Instance().m_colourCount = progress.m_random.Range(0, ColourCycle::LENGTH);
    m_cameraController->ChooseScenery(progress.m_clock.GetLocalNow());
    TryStart([this] {
        // A puzzle reference takes precedence over a saved state. Nothing is built for it here:
        // the listener's script answers with LoadPuzzle, which has a TryStart of its own because
        // this one may have returned by then.
        if (!m_gameData.m_puzzleObjectRef.empty())
            m_puzzleRequested.Emit(m_gameData.m_puzzleObjectRef);
        else if (m_gameData.m_state)
            LoadState();
        else
            CreateNewGame();
    });
}

void GameStateManager::CreateNewGame() {
    // Only what is there: the metadata names the players.
    Log::Info("CreateNewGame called, state is: {}, metaData is: {}", m_gameData.m_state ? "State" : "null",
              m_gameData.m_gameMetaData ? "GameMetaData" : "null");
    // Only a game with metadata may stay UNDECIDED and have its player asked below; without it the
    // mode becomes ADVANCED.
    if (m_gameData.m_gameMode == GameMode::UNDECIDED && !m_gameData.m_gameMetaData)
        m_gameData.m_gameMode = GameMode::ADVANCED;
    CountGame();
    ShowGame(glyph::CreateNewGame(GetLocalUser(), m_gameData, &m_progress->m_wallet));
    m_animatedState->GetActionPlayer().AnimateGameActions();
    AskForGameMode(false);
}

// The view is built on the puzzle before the loop runs its actions, so that they are then animated
// from the starting position.
void GameStateManager::LoadPuzzle(const PuzzleObject& puzzle, std::span<const CardGroupData> cardGroupData) {
    TryStart([&] {
        CountGame();
        ShowGame(glyph::LoadPuzzle(GetLocalUser(), m_gameData, puzzle, cardGroupData));
        m_state->DoGameActionsLoop();
        m_animatedState->GetActionPlayer().AnimateGameActions();
    });
}

// A null state becomes an exception, which the TryStart in StartGame reports as a failed load. A
// loaded game is not counted again, as CountGame is called only for new games and puzzles.
void GameStateManager::LoadState() {
    auto state = glyph::LoadState(GetLocalUser(), m_gameData);
    if (!state)
        throw std::runtime_error("The saved game could not be read");
    ShowGame(std::move(state));
    m_state->DoGameActionsLoop(true);
    // The player is greeted once either way: here at once, or from the callback in AskForGameMode
    // after a mode has been picked.
    if (!AskForGameMode(true))
        GreetPlayer(*m_animatedState, false);
}

// Also false when you are not among the game's players. The flag ends up as GreetPlayer's
// hideOtherScreens.
bool GameStateManager::AskForGameMode(bool playRewind) {
    if (!m_state->GetYourGamePlayer() || m_state->GetYourGameMode() != GameMode::UNDECIDED)
        return false;
    // The choice may arrive long after this returns, so the callback holds a handle to the view
    // and does nothing if that view has gone.
    GetHud().ChooseGameMode([view = m_animatedState, playRewind](GameMode gameMode) {
        if (!view)
            return;
        view->GetState().SetYourGameMode(gameMode);
        GreetPlayer(*view, playRewind);
    });
    return true;
}

void GameStateManager::CountGame() {
    GetProgress().m_save.Increment(GAMES_COUNT);
    GetProgress().m_save.Save();
}

// The order matters: the old view goes first, the state is set before the view is initialised
// because the view reaches it through this manager, and the HUD loads last from a view that is
// ready.
void GameStateManager::ShowGame(std::shared_ptr<State> state) {
    RemoveView();
    m_state = std::move(state);
    m_animatedState = Instantiate<AnimatedState>("AnimatedState", GetNode());
    m_animatedState->Initialize(*this);
    GetHud().Load(*m_animatedState);
}

// May be called with nothing shown. Input and playback are stopped while the view still exists,
// and the handle is cleared before the HUD is cleaned up. The state is dropped even without a
// view, as after a setup that failed between the two.
void GameStateManager::RemoveView() {
    if (m_animatedState) {
        if (m_currentInputController)
            m_currentInputController->Reset();
        m_animatedState->GetActionPlayer().Stop();
        m_animatedState->GetNode().SetActive(false);
        m_animatedState->GetNode().Destroy();
        m_animatedState = nullptr;
        GetHud().Cleanup();
    }
    m_state.reset();
}

// An earlier replay is ended first, so that what is set aside is the real game. The save must come
// before m_setAside is filled, because SaveGame refuses during a replay.
void GameStateManager::BeginReplay(std::shared_ptr<State> replay, BoardHud* hud) {
    EndReplay();
    SaveGame();
    // Moving the state and view out leaves both members null, so the RemoveView inside ShowGame
    // finds nothing and the waiting game survives.
    m_setAside = {std::move(m_state), std::exchange(m_animatedState, nullptr), std::exchange(m_hud, hud),
                  m_currentInputController && m_currentInputController->GetCanSelect()};
    m_setAside->m_view->GetNode().SetActive(false);
    BookManager::Instance().CleanupImmediate();
    BookManager::Instance().SetIsInEndSequence(false);
    // So that it is not counted as another game played.
    replay->SetHasLoadedFromFile(true);
    ShowGame(std::move(replay));
}

// Does nothing outside a replay, so callers need not check. RemoveView runs while m_hud is still
// the replay's, and so cleans up that HUD and not the waiting game's.
void GameStateManager::EndReplay() {
    if (!m_setAside)
        return;
    RemoveView();
    const SetAsideGame game = *std::exchange(m_setAside, std::nullopt);
    m_state = game.m_state;
    m_animatedState = game.m_view;
    m_hud = game.m_hud;
    // Time, texts and sound are shared by all games, so what the replay left in them is reset
    // before the waiting view resumes.
    TimeManager::Instance().ResetTimeScale();
    TextManager::Instance().ClearCurrentTextsImmediate();
    TextManager::Instance().CleanupMatchEffects();
    SfxManager::Instance().SetGlobalParameter(REDOING_PARAM, 0);
    m_animatedState->GetNode().SetActive(true);
    m_animatedState->Resume();
    m_animatedState->SetInputEnabled(game.m_wasInputEnabled);
}

void GameStateManager::Cleanup() {
    EndReplay();
    RemoveView();
    m_cleanedUp.Emit();
}

// The HUD and the listeners outlive the scene, and may be serving the next game by now.
void GameStateManager::OnDestroy() {
    if (Find() != this)
        return;
    // Destroyed during a replay, only the HUD pointer is put back; there is no point in resuming a
    // view in a scene that is going away.
    if (m_setAside)
        m_hud = std::exchange(m_setAside, std::nullopt)->m_hud;
    GetHud().Cleanup();
    m_cleanedUp.Emit();
}

bool GameStateManager::GetIsGameLoaded() const {
    return m_animatedState && m_animatedState->GetIsLoaded();
}

AnimatedState* GameStateManager::GetCurrentAnimatedState() const {
    return m_animatedState;
}

std::string GameStateManager::ToJson() const {
    return m_state ? glyph::ToJson(*m_state) : std::string();
}

// Gives 0 with no game, and for an online game without metadata.
int64_t GameStateManager::GetHighscore() const {
    if (!m_state)
        return 0;
    if (m_state->GetIsPlayingOnline())
        return m_gameData.m_gameMetaData ? m_gameData.m_gameMetaData->m_highScore : 0;
    return GetProgress().GetHighscore(m_state->GetGameMode());
}

PlayerProgress& GameStateManager::GetProgress() const {
    if (!m_progress)
        throw std::logic_error("no game has been started");
    return *m_progress;
}

BoardHud& GameStateManager::GetHud() {
    // The HUD that shows nothing keeps nothing either, so the games that have no HUD of their own share one.
    static BoardHud s_noHud;
    return m_hud ? *m_hud : s_noHud;
}

LocalUser GameStateManager::GetLocalUser() const {
    return GetProgress().m_profile.GetLocalUser();
}

CameraController& GameStateManager::GetCameraController() const {
    return *m_cameraController;
}

InputController* GameStateManager::GetInputController() const {
    return m_currentInputController;
}

void GameStateManager::SetInputController(InputController& inputController) {
    m_currentInputController = inputController;
}

// The flag makes the signal go out once. The turn expires strictly after its time, not at it.
// While the HUD shows that a turn was sent the check is only put off, and it resumes when that is
// closed.
void GameStateManager::OnUpdate() {
    if (m_hasExpired || !m_gameData.m_expiryTime || !GetIsGameLoaded() || GetHud().GetIsShowingTurnSent())
        return;
    m_hasExpired = m_progress->m_clock.GetUtcNow() > *m_gameData.m_expiryTime;
    if (m_hasExpired)
        m_turnExpired.Emit(EXPIRED_TEXT);
}

// The unwound flag tells a first submit from a retry. The first notes where the turn began before
// the loop and the end of the turn can move that index on; a retry skips both and sends the same
// state with the noted index. Rewinder::FinishUnwind clears the flag, so a turn that was undone
// and submitted again counts as a first try.
void GameStateManager::EndTurnAndSendState() {
    TurnDisplay& turns = m_animatedState->GetTurnDisplay();
    turns.CancelEndTurnPreview();
    const bool isFirstTry = !turns.GetIsUnwound();
    if (isFirstTry) {
        turns.SetIsUnwound(true);
        m_turnStartActionIndex = m_state->m_turnStartActionIndex;
        m_state->DoGameActionsLoop();
    }
    UnwindAndSendState(isFirstTry);
}

void GameStateManager::UnwindAndSendState(bool endTurn) {
    if (endTurn)
        m_animatedState->GetState().DoEndTurnAction();
    m_turnReady.Emit(m_state, m_turnStartActionIndex);
}

// An answer that arrives after the view has gone is ignored. The warning is logged once per run of
// failures: for fail, fail, success, fail it appears at the first and the fourth.
void GameStateManager::OnUploadComplete(bool success) {
    if (!m_animatedState)
        return;
    // The player has been shown why, and may send it again: a lost connection is no fault of the game's, and is said
    // once until an upload gets through.
    if (success)
        m_hasWarnedUploadFailed = false;
    else if (!std::exchange(m_hasWarnedUploadFailed, true))
        Log::Warning("Upload failed!");
    if (!success) {
        m_animatedState->GetTurnDisplay().OnUploadFailed();
    } else if (!m_state->GetIsDailyMode()) {
        // With no turns left, what the end of the turn added to the log still has to be shown.
        if (m_state->GetTurnsRemaining() <= 0)
            m_animatedState->GetActionPlayer().AnimateGameActions();
        GetHud().SaveCurrentMissions();
        Log::Info("Upload Succeeded!");
        m_progress->GetGameFiles().ClearSave(m_gameData.m_gameMetaData.get(), GameMode::UNDECIDED);
    }
    SfxManager::Instance().PlaySound(success ? Sfx::END_SCREEN_SCORE_TEXT : Sfx::PAUSE_GAME);
}

// Refuses when there is no view, for a preview, during a replay, after abandoning and on the end
// screen. The missions are saved only once the game's file has been written, so true means that
// both were done.
bool GameStateManager::SaveGame() {
    if (!m_animatedState || m_animatedState->GetIsPreview() || m_isAbandoned || m_setAside)
        return false;
    if (m_animatedState->GetEndSequence().GetIsShowingEndScreen())
        return false;
    if (!m_progress->GetGameFiles().SaveGame(*m_state, m_gameData.m_gameMetaData.get(),
                                             m_animatedState->GetIsYourTurnAnimated()))
        return false;
    GetHud().SaveCurrentMissions();
    return true;
}

void GameStateManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus)
        SaveGame();
}

// The replay ends first; otherwise the end sequence reached here would be the replay's, and
// SaveGame would refuse.
void GameStateManager::OnLeavingForMenu(bool saveGame) {
    EndReplay();
    if (m_animatedState)
        m_animatedState->GetEndSequence().UpdateChallengeData(false);
    if (saveGame)
        SaveGame();
}

// The new game's data is worked out before RemoveView, which drops the state it is made from. The
// signal goes out last, with the board already empty.
void GameStateManager::PlayAgain(GameMode cachedGameMode) {
    EndReplay();
    if (!m_state)
        return;
    const GameLoadingData again = GetPlayAgainData(GetLocalUser(), *m_state, m_gameData, cachedGameMode);
    RemoveView();
    m_playAgainRequested.Emit(again);
}

void GameStateManager::AbandonGame() {
    if (!m_state)
        return;
    const auto& metaData = m_gameData.m_gameMetaData;
    if (!GetIsCoopMode(m_state->GetYourGameMode())) {
        m_progress->GetGameFiles().ClearSave(metaData.get(), m_state->GetGameMode());
    } else if (metaData) {
        metaData->m_state = GameMetaDataState::ABANDONED;
        m_coopGameAbandoned.Emit(metaData);
    }
    // Set before the menu is requested, so that a save on the way out, or on losing focus, cannot
    // bring back the file deleted above.
    m_isAbandoned = true;
    m_menuRequested.Emit();
}

bool GameStateManager::GetIsPaused() const {
    return Time::GetScale() == 0;
}

// Being paused is nothing but a time scale of 0, so the old value must be read before the scale is
// set. A repeated call sets scale and sound again but plays nothing and leaves the kept music
// parameter alone. Pausing during an undo, for instance, keeps -1 and sets 0; resuming puts -1
// back and clears the kept value.
void GameStateManager::SetIsPaused(bool isPaused) {
    const bool wasPaused = GetIsPaused();
    SfxManager& sfx = SfxManager::Instance();
    TimeManager::Instance().SetTimeScale(isPaused ? 0 : 1, !isPaused);
    sfx.SetSfxPaused(isPaused);
    if (isPaused == wasPaused)
        return;

    if (isPaused)
        m_wasReplaying = sfx.GetGlobalParameter(REDOING_PARAM);
    else if (m_animatedState)
        m_animatedState->GetActionPlayer().StopTapeSound(StopMode::IMMEDIATE);
    sfx.SetGlobalParameter(REDOING_PARAM, isPaused ? 0 : std::exchange(m_wasReplaying, 0));
    sfx.PlaySound(isPaused ? Sfx::PAUSE_GAME : Sfx::RESUME_GAME);
}

void GameStateManager::FastForward(bool playTapeWind, bool savePreference) {
    // Multiplying a scale of 0 would leave the game paused, so here the fast speed is set outright
    // and the sound effects are let go.
    if (GetIsPaused()) {
        TimeManager::Instance().SetTimeScale(TimeManager::FAST_TIME, savePreference);
        SfxManager::Instance().SetSfxPaused(false);
    } else {
        TimeManager::Instance().MultiplyTimeBy(TimeManager::FAST_TIME, savePreference);
    }
    if (playTapeWind && m_animatedState)
        m_animatedState->GetActionPlayer().PlayTapeWind();
}

void GameStateManager::SkipAnimatedState() {
    if (m_animatedState)
        m_animatedState->GetRewinder().SkipForward();
}

} // namespace glyph
