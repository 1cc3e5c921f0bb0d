/*
 * Loads the whole list of records, updates it in memory from one player's statistics, and stores
 * it again only if something changed. A list that was never saved counts as empty.
 */
#include "progress/feed/OtherHighScores.h"

#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"
#include "rules/records/PlayerEntry.h"

namespace glyph {

std::vector<PlayerHighscoreData> GetOtherPlayersHighScores(const SaveGameManager& save) {
    using Records = std::vector<PlayerHighscoreData>;
    return LoadRecord<Records>(save, OTHER_HIGH_SCORES_KEY).value_or(Records());
}

void MergeHighScores(SaveGameManager& save, const PlayerEntry& player) {
    if (!player.m_stats)
        return;
    auto records = GetOtherPlayersHighScores(save);
    const std::string before = ToJson(records);
    for (const GameMode gameMode : TRACKED_GAME_MODES) {
        const Stat* stat = player.m_stats->GetStat(StatType::SCORE, StatScope::GAME, gameMode);
        // A missing statistic counts as 0, which never starts a record.
        const int64_t best = stat ? stat->m_bestStatValue : 0;
        const auto record = std::ranges::find_if(records, [&](const PlayerHighscoreData& known) {
            return known.m_userID == player.m_userID && known.m_gameMode == gameMode;
        });
        // A known record is rewritten even without a better score, so that a new name or
        // friendship reaches it. With 120 on record, a best of 90 leaves 120 and a best of 150
        // replaces it.
        if (record != records.end())
            *record = {player.m_userID, player.GetDisplayName(), gameMode, std::max(record->m_score, best),
                       player.m_isFriend};
        else if (best != 0)
            records.push_back({player.m_userID, player.GetDisplayName(), gameMode, best, player.m_isFriend});
    }
    if (ToJson(records) != before)
        StoreRecord(save, OTHER_HIGH_SCORES_KEY, records);
}

} // namespace glyph
