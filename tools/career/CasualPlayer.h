// A simulated player that the prices are tuned for. They play a few games of Zen twice a day, find one common word of
// three to five letters a turn, and buy a new mode if they can, then whatever the shop suggests while their coins last.
#pragma once

#include "core/RandomSource.h"
#include "progress/PlayerProgress.h"

namespace glyph {

class CasualPlayer final : private Clock {
public:
    struct GameReport {
        int64_t m_score = 0;
        int m_missionsCompleted = 0;
        std::vector<UpgradeType> m_purchases;
    };

    // The dictionary must be loaded.
    CasualPlayer(const std::filesystem::path& dataFolder, uint64_t seed);

    PlayerProgress& GetProgress() { return m_progress; }

    // One game, its results, and a visit to the shop.
    GameReport PlayGame();

private:
    DateTime GetUtcNow() const override { return m_now; }
    std::chrono::seconds GetUtcOffset(DateTime) const override { return {}; }

    std::string ChooseWord(const State& state);
    void PlayTurn(State& state);
    std::vector<UpgradeType> VisitShop();

    DateTime m_now = DateTime::FromUtc(2026, 1, 1, 8);
    RandomSource m_random;
    PlayerProgress m_progress;
    int m_gamesPlayed = 0;
    // The game that each current mission was drawn in, by its key.
    std::map<std::string, int> m_missionStarts;
};

} // namespace glyph
