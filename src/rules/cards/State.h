// The whole of one game, and the document that is saved and sent. It changes only through its log of actions, needs no
// screen, store or network, and so can be played on any thread. Each section below has a source file of its own.
#pragma once

#include "rules/actions/BaseAction.h"
#include "rules/cards/CardGroup.h"
#include "rules/cards/CardGroupType.h"
#include "rules/modes/GameLoadingData.h"
#include "rules/modes/GameManager.h"
#include "rules/records/GamePlayer.h"
#include "rules/words/WordGameState.h"

#include <span>

namespace glyph {

class MatchAction;

// Its groups and mode managers point back at it, so it stays where it was made. CloneState makes copies.
class State {
public:
    static void Describe(RecordTable<State>& table);

    State() = default;
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // Starting and resuming (StateSetup.cpp, StateUpgrade.cpp)

    // Makes a new game and deals it. A puzzle is left without groups. Gives gameData metadata if it has none.
    void Initialize(const LocalUser& you, GameLoadingData& gameData, const IUpgradeDataProvider* upgradeDataProvider);
    void InitializePuzzleCardGroups(std::span<const CardGroupData> cardGroupData);
    // Readies a game that was read from a document. Only the second form can give a daily game its chapters.
    void Reinitialize(const LocalUser& you, std::shared_ptr<GameMetaData> gameMetaData);
    void Reinitialize(const LocalUser& you, const GameLoadingData& gameData);
    // Takes in the metadata's players. UNDECIDED leaves the modes of those already here as they are.
    void RefreshPlayers(const LocalUser& you, GameMetaData& gameMetaData, GameMode initialGameMode);
    // Queues an update when your upgrades or characters have changed. The caller runs the loop.
    void UpdateUpgradeData(bool isNewGame, const IUpgradeDataProvider* upgradeDataProvider);
    // Brings a document of an older version up to GAME_API_VERSION.
    void UpgradeState();

    GameManager& GetGameManager() { return m_gameManager; }
    const GameManager& GetGameManager() const { return m_gameManager; }
    const LocalUser& GetLocalUser() const { return m_localUser; }
    const std::string& GetYourUserID() const { return m_localUser.m_playerEntry.m_userID; }
    // A copy that a solver or a preview plays. Its turns never end by themselves.
    bool GetIsSimulated() const { return m_simulatedGame; }
    void SetIsSimulatedGame(bool simulated) { m_simulatedGame = simulated; }
    bool GetHasLoadedFromFile() const { return m_loadedFromFile; }
    void SetHasLoadedFromFile(bool loaded) { m_loadedFromFile = loaded; }

    // Players and modes (StatePlayers.cpp). Pointers are null where there is no such player.

    GamePlayer* GetPlayer(int index);
    const GamePlayer* GetPlayer(int index) const;
    int GetActivePlayerIndex() const { return m_activePlayerIndex; }
    void SetActivePlayerIndex(int index) { m_activePlayerIndex = index; }
    GamePlayer* GetActiveGamePlayer() { return GetPlayer(m_activePlayerIndex); }
    const GamePlayer* GetActiveGamePlayer() const { return GetPlayer(m_activePlayerIndex); }
    const PlayerEntry* GetActivePlayer() const;
    // Of two players, whoever is not the first counts as the second. -1 for someone who only watches.
    int GetYourPlayerIndex() const;
    GamePlayer* GetYourGamePlayer() { return GetPlayer(GetYourPlayerIndex()); }
    const GamePlayer* GetYourGamePlayer() const { return GetPlayer(GetYourPlayerIndex()); }

    // Each player has a mode of their own; the game's is the active player's.
    GameMode GetGameMode() const;
    GameMode GetYourGameMode() const;
    void SetYourGameMode(GameMode gameMode);
    bool GetIsCoopMode() const { return m_players.size() > 1; }
    bool GetIsDailyMode() const { return glyph::GetIsDailyMode(GetGameMode()); }
    bool GetIsPuzzleMode() const { return glyph::GetIsPuzzleMode(GetGameMode()); }
    bool GetIsAdventureMode() const { return glyph::GetIsAdventureMode(GetGameMode()); }
    // Whether words wait for a submit, rather than scoring as they are made.
    bool GetIsZenMode() const;
    bool GetIsYourTurn() const;
    bool GetIsPlayingOnline() const;
    bool GetIsSpectator(const GameMetaData* metaData) const;
    bool GetWillPlaySingleplayerTutorial() const;

    const UpgradeData& GetActiveUpgradeData() const;
    const UpgradeData& GetYourUpgradeData() const;
    bool GetClearBonusesEnabled() const;
    DealRules GetDealRules() const;

    StatContainer* GetPlayerStats(int index);
    const StatContainer* GetPlayerStats(int index) const;
    StatContainer* GetActivePlayersStats() { return GetPlayerStats(m_activePlayerIndex); }
    StatContainer* GetYourStats() { return GetPlayerStats(GetYourPlayerIndex()); }
    const StatContainer* GetYourStats() const { return GetPlayerStats(GetYourPlayerIndex()); }
    const Stat* GetYourStat(StatScope scope, StatType statType, GameMode gameMode) const;
    void SetPlayersStats(StatContainer stats, int index);
    void SetActivePlayersStats(StatContainer stats) { SetPlayersStats(std::move(stats), m_activePlayerIndex); }

    // Groups, cards and letters (State.cpp). Co-op has two hands and then the board; other games only the board.

    CardGroup& SpawnCardGroup(CardGroupType groupType);
    template <class T>
    T& SpawnCardGroup() {
        const auto group = std::make_shared<T>();
        AddCardGroup(group);
        return *group;
    }
    void AddCardGroup(std::shared_ptr<CardGroup> group);
    void RemoveCardGroup(const CardGroup& group);

    const std::vector<std::shared_ptr<CardGroup>>& GetCardGroups() const { return m_cardGroups; }
    // Null outside the list, where GetGroup throws std::out_of_range.
    CardGroup* GetGroupByIndex(int index) const;
    CardGroup& GetGroup(int index) const;
    template <class T>
    T* GetCardGroup(int index) const {
        return dynamic_cast<T*>(GetGroupByIndex(index));
    }
    int GetGroupIndex(const CardGroup& group) const;
    int GetBoardGroupIndex() const { return GetIsCoopMode() ? 2 : 0; }
    CardGroup& GetBoardGroup() const { return GetGroup(GetBoardGroupIndex()); }
    // All but the other player's hand.
    std::vector<CardGroup*> GetAvailableCardGroups() const;

    // Throws std::logic_error when the game has none.
    WordGameState& GetWordState();
    const WordGameState& GetWordState() const;

    int GetGameCardCount() const;
    int GetCardCountOfType(CardType cardType) const;
    std::string GetTotalLetters() const;
    // Of the groups that the active player may use.
    std::string GetAvailableLetters() const;
    // In both, each group is followed by a slash.
    std::string GetLetterStates() const;
    StateWord GetStateWord() const;
    bool GetHasMatches() const;
    bool GetHasSpelledTargetWord() const;
    // What the end of the turn takes away, by position. A disabled card stays for good.
    CardList GetClearingCards() const;

    // For a solver: forgets the log, the score and the words, and has the board show a state word.
    void Reset(std::u16string_view letters);

    // The log and the turn (StateActions.cpp). Actions below the cursor are done, and the rest are queued.

    void AddAction(ActionPtr action) { m_gameActions.push_back(std::move(action)); }
    // Appends, and runs the loop unless it is running already: then the action waits its turn.
    void DoGameAction(ActionPtr gameAction, bool force = false);
    // Runs every queued action, and those they queue. Under Zen rules, a pass that matched then ends the turn.
    void DoGameActionsLoop(bool redoing = false);
    void DoSubmitTurnAction();
    void DoFindMatchAction();
    // False when it is not your turn, or a puzzle's script has more to play first.
    bool DoEndTurnAction();
    // The same once the running pass has nothing left to do. Returns whether the turn will end.
    bool DoEndTurnActionWhenSettled();
    // Queues a match step if the board spells something new.
    bool AddNewMatches();

    // Undoes from the end of a log that is all done, and leaves the undone actions queued.
    void UnwindToActionIndex(int actionIndex);
    // Takes back the latest move with all that followed it, or with stopAtMove only what followed. Returns the undone
    // actions, latest first. They leave the log, except for a deal, which stays queued.
    std::vector<ActionPtr> CancelActions(bool stopAtSpawnAction, bool stopAtMove);
    // Works out which cards this turn's matches had used when that many actions were done, as the rows now stand.
    void RestoreUsedCards(int actionCount);

    // -1 for an action that is not in the log.
    int GetActionIndex(const BaseAction& action) const;
    template <class T>
    std::vector<T*> GetActionsOfType(int firstIndex = 0) const {
        std::vector<T*> actions;
        for (size_t index = firstIndex; index < m_gameActions.size(); ++index) {
            if (T* action = m_gameActions[index]->As<T>())
                actions.push_back(action);
        }
        return actions;
    }
    template <class T>
    std::vector<T*> GetActionsAboutToDoOfType() const {
        return GetActionsOfType<T>(m_currentActionIndex);
    }
    // Whether one is running or queued.
    template <class T>
    bool GetIsDoingAction() const {
        return !GetActionsOfType<T>(m_currentActionIndex - (m_inLoop ? 1 : 0)).empty();
    }
    // These two list the latest first. "This turn" is the latest that has a match.
    template <class T>
    std::vector<T*> GetActionsOfTypeFromThisTurn() const {
        std::vector<T*> actions = GetActionsOfType<T>(GetLatestMatchingTurnStart());
        return {actions.rbegin(), actions.rend()};
    }
    std::vector<std::shared_ptr<MatchAction>> GetCurrentMatchActions() const;

    void EndTurn();
    void UndoEndTurn();
    int GetTurnsRemaining() const { return m_turnsRemaining; }
    void AddTurns(int turns);
    int GetTurnsElapsed() const;
    bool GetIsTurnEnding() const { return m_endingTurn; }
    void SetIsEndingTurn(bool ending) { m_endingTurn = ending; }
    bool GetIsGameEnding() const { return m_turnsRemaining <= 0 || (m_turnsRemaining == 1 && m_endingTurn); }
    // Also while the last end of turn is only queued.
    bool GetIsAboutToEndGame() const;
    int GetCascadeCount() const { return m_cascadeCount; }
    void SetCascadeCount(int count) { m_cascadeCount = std::max(count, 0); }

    // Score, words and statistics (StateScore.cpp)

    int64_t GetScore() const { return m_score; }
    void SetScore(int64_t score) { m_score = score; }
    void AddScore(int64_t score);
    void RemoveScore(int64_t score);

    // Excludes the word and those inside it, noting in the step's record which were new.
    void AddWord(MatchActionData& matchActionData, const Word& word);
    void RemoveWords(const MatchAction& matchAction);
    std::optional<Word> GetBestWord() const;
    // These go by the whole log, queued actions included.
    std::vector<Word> GetSpelledWords() const;
    int GetCascadeCountFromActions() const { return GetStats(StatScope::GAME).m_cascadeCount; }
    int GetClearCountFromActions() const { return GetStats(StatScope::GAME).m_clearCount; }
    StatsData GetStats(StatScope scope) const;

    // The document

    // 0 or less once the game is over.
    int m_turnsRemaining = 3;
    // Only old documents have any; UpgradeState moves them to the map.
    std::vector<Word> m_speltWords;
    OrderedMap<std::string, Word> m_spelledWords;
    // The log's cursor.
    int m_currentActionIndex = 0;
    int64_t m_score = 0;
    // The match steps made so far this turn.
    int m_cascadeCount = 0;
    int m_activePlayerIndex = 0;
    int m_highlightIndex = -1;
    int m_highlightScore = 0;
    int m_turnStartActionIndex = 0;
    // In seconds.
    float m_playTime = 0;
    std::optional<WordGameState> m_wordState;
    std::vector<std::shared_ptr<CardGroup>> m_cardGroups;
    std::vector<GamePlayer> m_players;
    std::vector<ActionPtr> m_gameActions;
    int m_gameApiVersion = 0;
    bool m_endingTurn = false;
    std::optional<std::string> m_expiryTime;
    // Selects the current leaderboard.
    bool m_usingNewScore = false;

    // Not saved: the adventure level being played.
    std::shared_ptr<AdventureModeData> m_adventureModeData;

private:
    void CheckAndBind();
    void CreateCardGroups(GameMode gameMode);
    void CreateWordState(const GameLoadingData& gameData);
    void DealFirstCards(const GameLoadingData& gameData);
    bool GetCanEndTurn() const;
    int GetLatestMatchingTurnStart() const;

    GameManager m_gameManager;
    LocalUser m_localUser;
    bool m_loadedFromFile = false;
    bool m_simulatedGame = false;
    bool m_inLoop = false;
    int m_loopDepth = 0;
    bool m_endsTurnWhenSettled = false;
};

} // namespace glyph
