// A row of the statistics screen: the best value, its rank, and what the next rank asks for.
#pragma once

#include "ui/results/StatsDisplay.h"

namespace glyph {

class UpgradeTickParent;

class PlayerStatDisplay : public StatsDisplay {
public:
    static void Describe(ComponentTable<PlayerStatDisplay>& table);

    // The mode's own ladder for the statistic, or else the one for any mode. Null when there is none, which is logged.
    static const ChallengeContainer* FindLadder(StatType statType, GameMode gameMode);

    void Initialize(const Stat& stat, const ChallengeContainer& ladder);

private:
    std::string GetStatValue(const Stat& stat, const ChallengeContainer& ladder) const override;

    Handle<UpgradeTickParent> m_bars;
    Handle<Node> m_nextRankLabel;
    Handle<Label> m_nextRankText;
};

} // namespace glyph
