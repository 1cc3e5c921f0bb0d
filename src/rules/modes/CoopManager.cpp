/*
 * Swaps the active seat between 0 and 1 when a turn ends, and finds your seat by user ID in the
 * metadata when there is any.
 */
#include "rules/modes/CoopManager.h"

#include "rules/cards/State.h"

namespace glyph {

// Whether the game is online is settled here once, so the state must already know its mode.
CoopManager::CoopManager(State& state, std::shared_ptr<GameMetaData> gameMetaData)
    : ModeManager(state), m_gameMetaData(std::move(gameMetaData)), m_onlineCoop(!state.GetIsPuzzleMode()) {}

void CoopManager::UndoTurnComplete(int) {
    if (m_onlineCoop)
        m_endOfTurnUndone.Emit();
}

void CoopManager::UpdatePlayerIndex() {
    m_state.SetActivePlayerIndex(m_state.GetActivePlayerIndex() == 0 ? 1 : 0);
}

int CoopManager::GetYourPlayerIndex() const {
    return m_gameMetaData ? m_gameMetaData->GetPlayerIndex(m_state.GetYourUserID()) : m_state.GetYourPlayerIndex();
}

bool CoopManager::GetIsActivePlayer() const {
    return GetYourPlayerIndex() == m_state.GetActivePlayerIndex();
}

bool CoopManager::GetIsSpectator() const {
    return m_state.GetIsSpectator(m_gameMetaData.get());
}

} // namespace glyph
