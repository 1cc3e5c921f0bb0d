// The view of one game. The rules run ahead; this holds the rows and knows how far the screen has come. The work is
// done by its parts:
//
//     ActionPlayer   plays the log: AnimateGameActions, GetIsAnimating, GetIsDoingAction, GetIsInSubmitMode
//     TurnDisplay    the turns shown, the turn bar, and the preview of a turn's end
//     Rewinder       CancelCurrentAction, ResetToState, SkipForward, UpgradeGameLoop
//     EndSequence    EndGame, and the falling books
//     Tally          the score and the words that have been shown so far
#pragma once

#include "board/game/FirstTimeTutorials.h"
#include "board/game/Tally.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "rules/actions/BaseAction.h"
#include "rules/modes/GameManager.h"
#include "rules/modes/GameMode.h"
#include "rules/words/StateWord.h"

namespace glyph {

class ActionPlayer;
class BoardHud;
class BoardVisual;
class Card;
class CardGroup;
class CardGroupVisualizer;
class CardVisual;
class EndSequence;
class GameStateManager;
class InputController;
class ObjectSorter;
class Rewinder;
class ScriptMachine;
class State;
class TurnDisplay;
struct GameMetaData;
struct GamePlayer;
struct PlayerEntry;
struct UpgradeData;

class AnimatedState : public Component {
public:
    using Visualizers = std::vector<Handle<CardGroupVisualizer>>;

    // Shows the manager's game as it stands at its cursor. Throws for a game that has no board.
    void Initialize(GameStateManager& gameStateManager);
    bool GetIsLoaded() const { return m_loadComplete; }
    // Makes everything shown agree with the manager's game at its cursor. Cards that are new appear at once, unless
    // animated.
    void Synchronize(bool animate);

    // Takes back the books, the hints, the camera and the input, after another view has had them.
    void Resume();

    ActionPlayer& GetActionPlayer() const;
    TurnDisplay& GetTurnDisplay() const;
    Rewinder& GetRewinder() const;
    EndSequence& GetEndSequence() const;
    ObjectSorter& GetObjectSorter() const;
    Tally& GetTally() { return m_tally; }
    const Tally& GetTally() const { return m_tally; }

    GameStateManager& GetGameStateManager() const;
    BoardHud& GetHud() const;
    State& GetState() const { return *m_state; }
    const std::shared_ptr<GameMetaData>& GetGameMetaData() const;
    const GameManager& GetGameManager() const;
    template <class T>
    T* GetModeManager() const {
        return GetGameManager().GetModeManager<T>();
    }

    // Rows and cards

    const Visualizers& GetVisualizers() const { return m_visualizers; }
    // By the group's index in the game. Null for one that is not shown.
    CardGroupVisualizer* GetVisualizerByIndex(int groupIndex) const;
    CardGroupVisualizer& GetBoardGroup() const;
    // Null outside co-op.
    CardGroupVisualizer* GetSharedGroupVisualizer() const;
    // The nearest row that would take the card, or null.
    CardGroupVisualizer* GetClosestGroup(const CardVisual& cardVisual) const;
    // Null for a card that is not on screen.
    CardVisual* FindVisual(const Card& card) const;
    void AddVisual(CardVisual& cardVisual);

    // Of the rows as they are shown. In the first two, each row is followed by a slash.
    StateWord GetStateWord() const;
    std::string GetLetterStates() const;
    std::string GetTotalLetters() const;
    // False only while a puzzle's target word is not spelled.
    bool GetIsValidWord() const;
    bool GetHasCurrentMatches() const;
    void UpdateWordLines(bool forceRefresh = false) const;
    void UpdateCardLabels() const;

    // The player whose turn is shown

    int GetAnimatedActivePlayerIndex() const { return m_animatedPlayerIndex; }
    void SetAnimatedActivePlayerIndex(int index);
    const GamePlayer& GetAnimatedActivePlayer() const;
    const UpgradeData& GetAnimatedUpgradeData() const;
    GameMode GetCurrentGameMode() const;
    bool GetIsYourTurnAnimated() const;
    bool GetIsPavonaEnabled() const;
    bool GetIsZenMode() const;
    bool GetIsCancellingEnabled() const;
    // Dresses the rows in their players' skins, and the room in this player's background.
    void ReinitializeCosmetics(const PlayerEntry& player);

    // The game as a whole

    bool GetIsPreview() const;
    bool GetIsPlayingOnline() const;
    // You have a seat in it.
    bool GetIsInGame() const;
    bool GetIsSpectator() const;
    bool GetIsInSingleplayerTutorial() const { return m_inSingleplayerTutorial; }
    // Null once it has ended, and in any other game.
    ScriptMachine* GetSingleplayerTutorial() const { return m_singleplayerTutorial; }
    void SetSingleplayerTutorial(ScriptMachine& script);
    // Chosen as the game has loaded.
    FirstTimeTutorial GetFirstTimeTutorial() const { return m_firstTimeTutorial; }
    bool GetIsEndingGame() const;
    int GetRequiredStars() const;

    // The player's input

    InputController* GetInputController() const;
    void SetInputEnabled(bool isEnabled) const;
    // Before anything but a drop changes the rows.
    void ReturnHeldCard() const;
    bool GetCanSelectCards() const;
    // Only when cards can be selected.
    void DoShuffleAction();
    // Deals every row afresh, at the cost of a turn.
    void ResetCards();
    // Runs the action, and shows it.
    void Play(ActionPtr action, std::function<void(bool)> callback = {});

    // Hints

    bool GetIsHintActive() const { return m_hintActive; }
    void SetIsHintActive(bool isActive);
    void UseHint();
    void GivePlayerHint();
    int GetHintsRemaining() const;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void BindState();
    void DressYourPlayer();
    void CountGame();
    void SpawnCardGroupVisual(const std::shared_ptr<CardGroup>& group);
    void OnLoadComplete();
    void SynchronizeWords();
    void SynchronizeRows(bool animate);
    void UpdateCamera() const;

    Handle<ActionPlayer> m_actionPlayer;
    Handle<TurnDisplay> m_turnDisplay;
    Handle<Rewinder> m_rewinder;
    Handle<EndSequence> m_endSequence;
    Handle<ObjectSorter> m_objectSorter;
    Tally m_tally{*this};

    Handle<GameStateManager> m_gameStateManager;
    Handle<ScriptMachine> m_singleplayerTutorial;
    std::shared_ptr<State> m_state;
    Connection m_endOfTurnUndone;
    Visualizers m_visualizers;
    // One a player, in their order, from the view's template.
    std::vector<Handle<BoardVisual>> m_boardVisuals;
    std::vector<Handle<CardVisual>> m_cardVisuals;
    int m_animatedPlayerIndex = 0;
    bool m_loadComplete = false;
    bool m_inSingleplayerTutorial = false;
    FirstTimeTutorial m_firstTimeTutorial = FirstTimeTutorial::NONE;
    bool m_hintActive = false;
};

} // namespace glyph
