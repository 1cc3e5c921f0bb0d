// A daily challenge's game as a player plays it and sends it in.
#pragma once

#include "autoplay/WordSeeker.h"
#include "rules/records/LeaderboardData.h"
#include "support/RemotePlayer.h"

namespace glyph {

// A whole game of the challenge, unwound to the start of its last turn as a client sends it, and its score. It spells
// words or only ends its turns, after whatever the player does first.
inline std::pair<Json, int64_t> PlayDaily(const RemotePlayer& player, const std::shared_ptr<DailyChallengeInfo>& info,
                                          bool spells, const std::function<void(State&)>& first = {}) {
    const LocalUser you{player.m_entry};
    const Loadout loadout;
    GameLoadingData game{
        .m_gameMode = GameMode::DAILY_ZEN, .m_gameMetaData = you.CreateSoloMetaData(), .m_dailyChallengeInfo = info};
    const auto state = CreateNewGame(you, game, &loadout);
    if (first)
        first(*state);
    int lastTurnStart = 0;
    while (!state->GetIsGameEnding()) {
        lastTurnStart = state->m_currentActionIndex;
        if (spells)
            WordSeeker(1).PlayTurn(*state);
        else
            state->DoEndTurnAction();
    }
    const auto unwound = CloneState(*state);
    unwound->UnwindToActionIndex(lastTurnStart);
    return {ToJsonValue(*unwound), state->GetScore()};
}

inline HttpResponse SendDaily(const RemotePlayer& player, const DailyChallengeInfo& info, const Json& game,
                              int64_t score, CharacterType claimed = CharacterType::NONE, int claimedLevel = 0) {
    LeaderboardEntry entry;
    entry.m_score = score;
    entry.m_characterOne = claimed;
    entry.m_level = claimedLevel;
    return player.Post("InsertDailyChallenge", {{"gameAPI", GAME_API_VERSION},
                                                {"dailyChallengeInfo", ToJsonValue(info, JsonForm::PLAIN)},
                                                {"dailyLeaderboardEntry", ToJsonValue(entry, JsonForm::PLAIN)},
                                                {"gameData", game}});
}

inline std::shared_ptr<DailyChallengeInfo> GetTodaysChallenge(const RemotePlayer& player) {
    return FromJsonValue<LeaderboardData>(player.Ask("GetDailyChallengeInfo", {{"gameAPI", GAME_API_VERSION}})["data"])
        .m_challengeInfo;
}

} // namespace glyph
