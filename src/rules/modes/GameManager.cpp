/*
 * Picks a game's mode managers from its mode and runs the end of a turn in three passes: managers,
 * card groups, managers again. A mode may belong to several families, so PUZZLE_ZEN_COOP gets a
 * co-op and a puzzle manager, in that order.
 */
#include "rules/modes/GameManager.h"

#include "rules/cards/State.h"
#include "rules/modes/ChallengeGameManager.h"
#include "rules/modes/CoopManager.h"
#include "rules/modes/PuzzleModeManager.h"

namespace glyph {

void GameManager::Initialize(State& state, std::shared_ptr<GameMetaData> gameMetaData,
                             const GameLoadingData* gameLoadingData, bool force) {
    if (m_initialized && !force) {
        if (auto* coop = GetModeManager<CoopManager>())
            coop->SetGameMetaData(std::move(gameMetaData));
        return;
    }
    Cleanup();
    m_initialized = true;
    if (state.GetIsCoopMode())
        m_modeManagers.push_back(std::make_unique<CoopManager>(state, std::move(gameMetaData)));
    if (state.GetIsPuzzleMode())
        m_modeManagers.push_back(std::make_unique<PuzzleModeManager>(state));
    // Without a downloaded challenge, a daily game is played with no challenge manager.
    if (state.GetIsDailyMode() && gameLoadingData && gameLoadingData->GetDailyChallengeData())
        m_modeManagers.push_back(
            std::make_unique<ChallengeGameManager>(state, gameLoadingData->GetDailyChallengeData()));
}

void GameManager::OnTurnComplete(State& state, bool redoing) {
    state.SetIsEndingTurn(false);
    // The co-op manager passes the turn in this pass, so the groups below already refill for the
    // next player.
    for (const auto& modeManager : m_modeManagers)
        modeManager->OnTurnComplete(redoing);
    for (const auto& group : state.GetCardGroups())
        group->OnTurnComplete(redoing);
    for (const auto& modeManager : m_modeManagers)
        modeManager->PostTurnComplete(redoing);
}

void GameManager::UndoTurnComplete(int turnsRemaining) {
    for (const auto& modeManager : m_modeManagers)
        modeManager->UndoTurnComplete(turnsRemaining);
}

} // namespace glyph
