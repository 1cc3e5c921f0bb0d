// Passes the turn between two players, and knows which of them you are.
#pragma once

#include "core/Signal.h"
#include "rules/modes/GameManager.h"

#include <optional>

namespace glyph {

class CoopManager final : public ModeManager {
public:
    // Without metadata, your seat is taken from the game's own players.
    CoopManager(State& state, std::shared_ptr<GameMetaData> gameMetaData);

    void OnTurnComplete(bool) override { UpdatePlayerIndex(); }
    void UndoTurnComplete(int turnsRemaining) override;
    void UpdatePlayerIndex();

    int GetYourPlayerIndex() const;
    bool GetIsActivePlayer() const;
    bool GetIsSpectator() const;
    // False for a puzzle, whose partner is scripted.
    bool GetIsOnline() const { return m_onlineCoop; }
    void SetGameMetaData(std::shared_ptr<GameMetaData> gameMetaData) { m_gameMetaData = std::move(gameMetaData); }

    // The board lags behind the rules, and says here whose turn it shows. Until it does, no hand can be touched.
    void SetAnimatedPlayerIndex(int playerIndex) { m_animatedPlayerIndex = playerIndex; }
    bool GetIsAnimatedActivePlayer() const { return m_animatedPlayerIndex == GetYourPlayerIndex(); }

    // The end of an online turn was taken back.
    Signal<> m_endOfTurnUndone;

private:
    std::shared_ptr<GameMetaData> m_gameMetaData;
    bool m_onlineCoop;
    std::optional<int> m_animatedPlayerIndex;
};

} // namespace glyph
