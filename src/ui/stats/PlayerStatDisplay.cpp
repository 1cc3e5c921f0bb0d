/*
 * Fills a statistic's row from a ladder of requirements, one for each rank. The ladder comes
 * first: a caller gets it from FindLadder, checks it for null and passes it to Initialize. The
 * base class takes in the statistic before anything else, since the level decides the bars and the
 * text about the next rank.
 */
#include "ui/stats/PlayerStatDisplay.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "engine/scene/ComponentTable.h"
#include "engine/text/Label.h"
#include "progress/content/ChallengeTable.h"
#include "ui/widgets/UpgradeTickParent.h"

namespace glyph {

REGISTER_COMPONENT(PlayerStatDisplay);

void PlayerStatDisplay::Describe(ComponentTable<PlayerStatDisplay>& table) {
    table.Inherit<StatsDisplay>()
        .Ref("bars", &PlayerStatDisplay::m_bars)
        .Ref("nextRankLabel", &PlayerStatDisplay::m_nextRankLabel)
        .Ref("nextRank", &PlayerStatDisplay::m_nextRankText);
}

const ChallengeContainer* PlayerStatDisplay::FindLadder(StatType statType, GameMode gameMode) {
    using enum StatType;
    const bool isTotal = statType == WORDS_SPELLED || statType == RARE_LETTERS || statType == GAMES_COMPLETED;
    const StatScope scope = isTotal ? StatScope::TOTAL : StatScope::GAME;
    for (const GameMode mode : {gameMode, GameMode::ANY}) {
        if (const auto* ladder = ChallengeTable::Get().GetChallengeContainer({statType, scope, mode}))
            return ladder;
    }
    Log::Error("No challenge container for: {}, {}, {}", ToString(statType), ToString(gameMode), ToString(scope));
    return nullptr;
}

void PlayerStatDisplay::Initialize(const Stat& stat, const ChallengeContainer& ladder) {
    StatsDisplay::Initialize(stat, ladder, false, true);

    const int rungs = static_cast<int>(ladder.m_challengeRequirements.size());
    std::vector<Colour> colours;
    // Ranks count from 1, so a ladder of five rungs asks for colours 1 to 5.
    for (int rank = 1; rank <= rungs; ++rank)
        colours.push_back(GetRankColour(rank));
    m_bars->Initialize(GetLevel(), rungs, colours);

    // Requirements count from 0, so the current level is also the index of the next rank's: at
    // level 2 of 5, index 2 holds what rank 3 asks for. At level 5 there is no index 5, and the
    // text says that the top is reached.
    const bool hasNext = GetLevel() < rungs;
    m_nextRankLabel->SetActive(hasNext);
    m_nextRankText->SetText(hasNext ? FormatNumber(ladder.m_challengeRequirements[GetLevel()]) : "Max Rank!");
}

std::string PlayerStatDisplay::GetStatValue(const Stat& stat, const ChallengeContainer& ladder) const {
    return stat.GetBestStatValue(ladder.m_challengeMetadata.m_statType);
}

} // namespace glyph
