/*
 * Prepares the ways into a game. New games and puzzles are made by Initialize from the loading
 * data, which is filled in first, while a resumed game is copied through its document, upgraded
 * and tried out before it is handed over. Failures differ: LoadPuzzle throws for a mode that is no
 * puzzle, while LoadState logs what went wrong and returns null. GetPlayAgainData makes no state,
 * only the loading data for the next game.
 */
#include "rules/modes/GameStart.h"

#include "core/Log.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {
namespace {

constexpr const char* PUZZLE_PARTNER_NAME = "Virad";

std::shared_ptr<GameMetaData> CreatePuzzleMetaData(const LocalUser& you, const PuzzleObject& puzzle) {
    const auto metaData = std::make_shared<GameMetaData>();
    metaData->m_players = {you.m_playerEntry};
    if (GetIsCoopMode(puzzle.m_gameMode)) {
        PlayerEntry partner("", PUZZLE_PARTNER_NAME);
        // The mascot is no stranger, and goes by its name.
        partner.m_privacyConsent = true;
        metaData->m_players.emplace_back(std::move(partner));
    }
    // The upgrades come from the puzzle and replace the player's own. With one entry for two
    // seats, seat 0 gets it and seat 1 gets default upgrades.
    for (size_t seat = 0; seat < metaData->m_players.size(); ++seat) {
        const auto& upgrades = puzzle.m_characterUpgrades;
        metaData->m_players[seat]->m_upgradeData = seat < upgrades.size() ? upgrades[seat] : UpgradeData();
    }
    return metaData;
}

// Throws unless the game has what every turn needs, and its queued actions fit it.
void CheckIsPlayable(State& state) {
    if (!state.GetActiveGamePlayer())
        throw std::out_of_range("The game has no active player");
    // The queue is tried on a copy, so that the real game keeps its own. The results are ignored:
    // what counts is whether something throws.
    const auto trial = CloneSimulatedState(state);
    trial->GetHasMatches();
    trial->DoGameActionsLoop(true);
}

// The requested mode wins, then the loading data's if it has metadata, then the state's own. Only
// that last step turns COOPERATIVE into COOPERATIVE_ZEN.
GameMode GetPlayAgainMode(const State& state, const GameLoadingData& gameData, GameMode gameMode) {
    if (gameMode == GameMode::UNDECIDED && gameData.m_gameMetaData)
        gameMode = gameData.m_gameMode;
    if (gameMode != GameMode::UNDECIDED)
        return gameMode;
    return state.GetYourGameMode() == GameMode::COOPERATIVE ? GameMode::COOPERATIVE_ZEN : state.GetYourGameMode();
}

} // namespace

std::shared_ptr<State> CreateNewGame(const LocalUser& you, GameLoadingData& gameData,
                                     const IUpgradeDataProvider* upgradeDataProvider) {
    // The seed has to be replaced before Initialize is given the loading data.
    if (you.GetWillPlaySingleplayerTutorial(gameData.m_gameMode, gameData.m_fromFile)) {
        Log::Info("GameStateManager.isFirstSingleplayerGame is true, overriding seed");
        gameData.m_seed = TUTORIAL_SEED;
    }
    const auto state = std::make_shared<State>();
    state->Initialize(you, gameData, upgradeDataProvider);
    state->SetActivePlayerIndex(state->GetYourPlayerIndex());
    // Comes after Initialize, so that the metadata records the score and turns of the dealt game.
    gameData.m_gameMetaData->Update(state->GetScore(), state->GetTurnsRemaining(), state->GetActivePlayerIndex(),
                                    you.m_playerEntry);
    return state;
}

std::shared_ptr<State> LoadPuzzle(const LocalUser& you, GameLoadingData& gameData, const PuzzleObject& puzzle,
                                  std::span<const CardGroupData> cardGroupData) {
    // Only a puzzle mode attaches the PuzzleModeManager that is dereferenced below.
    if (!GetIsPuzzleMode(puzzle.m_gameMode))
        throw std::invalid_argument(ToString(puzzle.m_gameMode) + " is not a puzzle mode");
    gameData.m_gameMode = puzzle.m_gameMode;
    gameData.m_gameMetaData = CreatePuzzleMetaData(you, puzzle);

    const auto state = std::make_shared<State>();
    state->m_turnsRemaining = puzzle.m_turnCount;
    state->Initialize(you, gameData, nullptr);
    if (!puzzle.m_lineup.empty())
        state->GetWordState().m_tiles = puzzle.GetTiles();
    state->GetGameManager().GetModeManager<PuzzleModeManager>()->SetPuzzle(puzzle, gameData.m_puzzleObjectRef);
    state->InitializePuzzleCardGroups(cardGroupData);
    return state;
}

std::shared_ptr<State> LoadState(const LocalUser& you, const GameLoadingData& gameData) {
    if (!gameData.m_state)
        return nullptr;
    try {
        // This upgrades the caller's game in place, so its document is current when it is copied;
        // the change stays even if loading fails later.
        gameData.m_state->UpgradeState();
        const auto state = CloneDocument(*gameData.m_state);
        state->SetHasLoadedFromFile(gameData.m_fromFile);
        state->Reinitialize(you, gameData);
        if (gameData.m_gameMode != GameMode::UNDECIDED)
            state->SetYourGameMode(gameData.m_gameMode);
        // Again now that the copy knows its rules and whose mode it is.
        state->UpgradeState();
        CheckIsPlayable(*state);
        Log::Info("Reloaded from json state, from file: {}", gameData.m_fromFile);
        return state;
    } catch (const std::exception& error) {
        Log::Error("LoadState failed, error: {}", error.what());
        return nullptr;
    }
}

GameLoadingData GetPlayAgainData(const LocalUser& you, const State& state, const GameLoadingData& gameData,
                                 GameMode cachedGameMode) {
    // The seed is left at 0, so the next game does not reuse the one given to this game.
    GameLoadingData again{.m_gameMode = GetPlayAgainMode(state, gameData, cachedGameMode),
                          .m_gameMetaData = std::make_shared<GameMetaData>()};
    GameMetaData& metaData = *again.m_gameMetaData;
    if (gameData.m_gameMetaData) {
        metaData.m_matchmadeID = gameData.m_gameMetaData->m_matchmadeID;
        metaData.m_highScore = gameData.m_gameMetaData->m_highScore;
    }
    if (GetIsCoopMode(again.m_gameMode)) {
        // Seats keep their order; yours is filled from the local user rather than from the
        // finished game.
        for (const GamePlayer& player : state.m_players)
            metaData.m_players.push_back(&player == state.GetYourGamePlayer() ? you.m_playerEntry
                                                                              : player.m_playerEntry);
    } else {
        metaData.m_players = {you.m_playerEntry};
    }
    return again;
}

// Defined here because GameLoadingData.h only declares State, and the call below needs the whole
// class.
void GameLoadingData::SetYourGameMode(GameMode gameMode) {
    if (gameMode == GameMode::UNDECIDED)
        return;
    m_gameMode = gameMode;
    if (m_state)
        m_state->SetYourGameMode(gameMode);
}

} // namespace glyph
