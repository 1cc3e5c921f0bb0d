// Owns the running game and its view, at the root of "GameScene" and of "PreviewScene". Whoever loads the scene
// connects to the signals and calls StartGame; all that a game means beyond the board is decided by those who listen.
#pragma once

#include "core/Signal.h"
#include "engine/scene/MonoSingleton.h"
#include "rules/cards/CardGroupType.h"
#include "rules/modes/GameLoadingData.h"
#include "rules/records/PlayerHighscoreData.h"

namespace glyph {

class AnimatedState;
class BoardHud;
class CameraController;
class InputController;
class PlayerProgress;
class State;
struct PuzzleObject;

// Where a finished game leads: the results, once the books have fallen, or at once to its own screen.
enum class GameEnding { RESULTS, DAILY_CHALLENGE, ADVENTURE };

class GameStateManager : public MonoSingleton<GameStateManager> {
public:
    static void Describe(ComponentTable<GameStateManager>& table);

    // Starting. The dictionary must have loaded. A failure is reported by m_failedToLoad.

    // Once. The progress and the HUD, which may be null, must outlive the scene.
    void StartGame(GameLoadingData gameData, PlayerProgress& progress, BoardHud* hud);
    // For the script that m_puzzleRequested has started.
    void LoadPuzzle(const PuzzleObject& puzzle, std::span<const CardGroupData> cardGroupData);
    // From the frame after a game has been set up.
    bool GetIsGameLoaded() const;

    // The game and its surroundings

    // Both are null before a game has been set up, and after Cleanup.
    const std::shared_ptr<State>& GetCurrentState() const { return m_state; }
    AnimatedState* GetCurrentAnimatedState() const;
    // For a view that is reset to another game: see Rewinder::ResetToState.
    void SetCurrentState(std::shared_ptr<State> state) { m_state = std::move(state); }
    GameLoadingData& GetGameData() { return m_gameData; }
    const std::shared_ptr<AdventureModeData>& GetAdventureData() const { return m_gameData.m_adventureModeData; }
    std::string ToJson() const;
    // Of the running game: the pair's in online co-op, and otherwise your own in its mode.
    int64_t GetHighscore() const;

    // Throws std::logic_error before StartGame.
    PlayerProgress& GetProgress() const;
    BoardHud& GetHud();
    CameraController& GetCameraController() const;
    // The game scene has one of its own, behind every screen. A preview has none until one is initialised.
    InputController* GetInputController() const;
    void SetInputController(InputController& inputController);

    // Replays

    // Sets the running game aside, untouched, and shows this one in its place with the HUD given, or none, which must
    // outlast the replay. Nothing is saved meanwhile.
    void BeginReplay(std::shared_ptr<State> replay, BoardHud* hud = nullptr);
    void EndReplay();
    bool GetIsInReplay() const { return m_setAside.has_value(); }

    // Sending a turn

    // After a submit. A second call, as after a failure, sends the same turn again.
    void EndTurnAndSendState();
    void UnwindAndSendState(bool endTurn = false);
    // After a success the last turn of a co-op game plays out, the missions are saved and the game's file is deleted.
    // After a failure the player may submit again.
    void OnUploadComplete(bool success);

    // Saving and leaving

    // Also done when the window loses focus and at exit.
    bool SaveGame();
    // Before the menu is loaded: keeps an adventure level's stars, and the game itself if asked.
    void OnLeavingForMenu(bool saveGame);
    // UNDECIDED keeps the mode.
    void PlayAgain(GameMode cachedGameMode);
    void AbandonGame();
    // Takes the game off the board.
    void Cleanup();

    // Pause and speed

    bool GetIsPaused() const;
    void SetIsPaused(bool isPaused);
    void TogglePause() { SetIsPaused(!GetIsPaused()); }
    void FastForward(bool playTapeWind, bool savePreference);
    void SkipAnimatedState();

    // For the player to read, and then to go back to the menu: "Failed to load game: ...", or that the turn expired.
    Signal<const std::string&> m_failedToLoad;
    Signal<const std::string&> m_turnExpired;
    // The turn has been ended in the running game, and began at that place of its log. Answer by OnUploadComplete.
    Signal<const std::shared_ptr<State>&, int /*turnStartActionIndex*/> m_turnReady;
    Signal<GameEnding> m_gameFinished;
    Signal<const GameLoadingData&> m_playAgainRequested;
    // The metadata of a co-op game that was given up, for the server.
    Signal<const std::shared_ptr<GameMetaData>&> m_coopGameAbandoned;
    // After abandoning: nothing is to be saved.
    Signal<> m_menuRequested;
    Signal<> m_cleanedUp;

    // For scripts: the name of the puzzle to start, the moment to start the view's first-time tutorial, and the named
    // events.
    Signal<const std::string&> m_puzzleRequested;
    Signal<AnimatedState&> m_loadComplete;
    Signal<std::string_view> m_scriptEvent;

    // May be left empty. The scores are those of the daily challenge when that is being played.
    std::function<std::vector<PlayerHighscoreData>()> m_getOtherHighScores;

private:
    struct SetAsideGame {
        std::shared_ptr<State> m_state;
        Handle<AnimatedState> m_view;
        BoardHud* m_hud;
        bool m_wasInputEnabled;
    };

    void OnUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override { SaveGame(); }
    void OnDestroy() override;

    template <class Start>
    void TryStart(Start start);
    void CreateNewGame();
    void LoadState();
    void CountGame();
    void ShowGame(std::shared_ptr<State> state);
    // False when you have a mode already.
    bool AskForGameMode(bool playRewind);
    void RemoveView();
    LocalUser GetLocalUser() const;

    Handle<CameraController> m_cameraController;
    Handle<InputController> m_currentInputController;

    PlayerProgress* m_progress = nullptr;
    BoardHud* m_hud = nullptr;
    GameLoadingData m_gameData;
    std::shared_ptr<State> m_state;
    Handle<AnimatedState> m_animatedState;
    std::optional<SetAsideGame> m_setAside;
    int m_turnStartActionIndex = 0;
    // The music's "Redoing" while the game is paused.
    float m_wasReplaying = 0;
    bool m_hasExpired = false;
    bool m_isAbandoned = false;
    bool m_hasWarnedUploadFailed = false;
};

} // namespace glyph
