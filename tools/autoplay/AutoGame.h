// A whole game of any mode, played by the word seeker. Its seed draws the deal and each player's upgrades and
// characters. Both players of a co-op game sit at the one state, and take it in turns to be the local user.
#pragma once

#include "autoplay/WordSeeker.h"
#include "rules/cards/State.h"

namespace glyph {

// Any level that can be bought, and up to two characters.
Loadout DrawLoadout(RandomSource& random);

class AutoGame {
public:
    AutoGame(GameMode gameMode, uint64_t seed);

    State& GetState() const { return *m_state; }
    const GameLoadingData& GetGameData() const { return m_gameData; }
    // The active player's.
    Loadout& GetLoadout() { return m_seats[m_state->GetActivePlayerIndex()].m_loadout; }
    bool GetIsOver() const { return m_state->GetIsGameEnding(); }

    // Does what a device does when its player's turn comes: takes the seat, and brings their upgrades in.
    void BeginTurn();
    void FinishTurn() { m_seeker.PlayTurn(*m_state); }
    void PlayToEnd();

private:
    struct Seat {
        LocalUser m_user;
        Loadout m_loadout;
    };

    void AddSeat(const char* userID, const char* name, RandomSource& random);

    WordSeeker m_seeker;
    std::vector<Seat> m_seats;
    GameLoadingData m_gameData;
    std::shared_ptr<State> m_state;
};

} // namespace glyph
