// Who plays a game, and by which rules.
#include "core/Lists.h"
#include "core/Log.h"
#include "rules/cards/State.h"
#include "rules/modes/CoopManager.h"

namespace glyph {
namespace {

const UpgradeData& GetUpgradeData(const GamePlayer* player) {
    // Static, because callers are handed a reference that must outlive the call. Players without
    // an entry share these defaults.
    static const UpgradeData NONE;
    return player && player->m_playerEntry ? player->m_playerEntry->m_upgradeData : NONE;
}

bool GetHasCharacter(const GamePlayer* player, CharacterType characterType) {
    return player && player->GetCharacter(characterType);
}

} // namespace

GamePlayer* State::GetPlayer(int index) {
    // Points into m_players, so it must not be kept across a change to that list.
    return GetInsideBounds(m_players, index) ? &m_players[index] : nullptr;
}

const GamePlayer* State::GetPlayer(int index) const {
    return GetInsideBounds(m_players, index) ? &m_players[index] : nullptr;
}

const PlayerEntry* State::GetActivePlayer() const {
    const GamePlayer* player = GetActiveGamePlayer();
    return player && player->m_playerEntry ? &*player->m_playerEntry : nullptr;
}

int State::GetYourPlayerIndex() const {
    const auto isYou = [this](const GamePlayer& player) {
        // A player without an entry is never taken for you.
        return player.m_playerEntry && player.m_playerEntry->m_userID == GetYourUserID();
    };
    // Comes first because a daily game is its first player's: for anyone else the next test would
    // answer 0 and pass them off as that player.
    if (GetIsDailyMode() && !isYou(m_players.front()))
        return -1;
    // User IDs are not compared here, so a solo game counts as yours whoever its entry names.
    if (!GetIsCoopMode())
        return 0;
    if (m_players.size() == 2)
        return isYou(m_players.front()) ? 0 : 1;
    // With three or more players there is no fallback, so a watcher gets -1.
    const auto you = std::ranges::find_if(m_players, isYou);
    return you == m_players.end() ? -1 : static_cast<int>(you - m_players.begin());
}

GameMode State::GetGameMode() const {
    const GamePlayer* player = GetActiveGamePlayer();
    return player ? player->m_gameMode : GameMode::NONE;
}

GameMode State::GetYourGameMode() const {
    const GamePlayer* you = GetYourGamePlayer();
    // For a watcher the index is -1, which GetPlayer turns into null, and so the mode becomes
    // SPECTATOR.
    return you ? you->m_gameMode : GameMode::SPECTATOR;
}

void State::SetYourGameMode(GameMode gameMode) {
    if (GamePlayer* you = GetYourGamePlayer())
        you->m_gameMode = gameMode;
}

bool State::GetIsZenMode() const {
    const GameMode gameMode = GetGameMode();
    // A single-turn mode waits for a submit whatever the characters. PAVONA lifts the wait only in
    // the other Zen modes.
    return GetIsSingleTurnMode(gameMode) ||
           (glyph::GetIsZenMode(gameMode) && !GetHasCharacter(GetActiveGamePlayer(), CharacterType::PAVONA));
}

bool State::GetIsYourTurn() const {
    const auto* coop = m_gameManager.GetModeManager<CoopManager>();
    // Without a co-op manager it is always your turn, however many players are listed.
    return !coop || coop->GetIsActivePlayer();
}

bool State::GetIsPlayingOnline() const {
    const auto* coop = m_gameManager.GetModeManager<CoopManager>();
    return coop && coop->GetIsOnline();
}

bool State::GetIsSpectator(const GameMetaData* metaData) const {
    if (!metaData)
        return GetYourPlayerIndex() < 0;
    // Of the games that are not co-op, only a daily one can be watched, by someone its metadata
    // does not list.
    if (!GetIsCoopMode())
        return GetIsDailyMode() && !metaData->GetYourPlayer(GetYourUserID());
    const auto* coop = m_gameManager.GetModeManager<CoopManager>();
    // Nobody counts as a spectator when the game is about to end or the co-op manager is not
    // online.
    if (GetIsAboutToEndGame() || (coop && !coop->GetIsOnline()))
        return false;
    // A waiting partner counts as a spectator too: if you are player 0 and the metadata has player
    // 1 active, this is true.
    return metaData->GetPlayerIndex(GetYourUserID()) != metaData->m_activePlayerIndex;
}

bool State::GetWillPlaySingleplayerTutorial() const {
    return m_localUser.GetWillPlaySingleplayerTutorial(GetGameMode(), m_loadedFromFile);
}

const UpgradeData& State::GetActiveUpgradeData() const {
    return GetUpgradeData(GetActiveGamePlayer());
}

const UpgradeData& State::GetYourUpgradeData() const {
    return GetUpgradeData(GetYourGamePlayer());
}

bool State::GetClearBonusesEnabled() const {
    // The upgrade is the active player's, not yours, and a puzzle ignores it.
    return !GetIsPuzzleMode() && GetActiveUpgradeData().m_clearBonus > 0;
}

DealRules State::GetDealRules() const {
    const GamePlayer* player = GetActiveGamePlayer();
    // The SIMPLE character brings the rare letter level down to 0, but only outside co-op. With an
    // upgrade level of 2, a solo player deals with 0 and a co-op player with 2.
    const bool keepsItSimple = !GetIsCoopMode() && GetHasCharacter(player, CharacterType::SIMPLE);
    return {.m_dealsInOrder = GetIsPuzzleMode() || GetIsDailyMode(),
            .m_isTutorial = GetWillPlaySingleplayerTutorial(),
            .m_recipe = {.m_rareLetterLevel = keepsItSimple ? 0 : GetActiveUpgradeData().m_rareLetters,
                         .m_hasRareLetterCharacter = GetHasCharacter(player, CharacterType::RARE_LETTER)}};
}

StatContainer* State::GetPlayerStats(int index) {
    // Shares the lookup of the const overload. The cast is sound because this game is not const.
    return const_cast<StatContainer*>(std::as_const(*this).GetPlayerStats(index));
}

const StatContainer* State::GetPlayerStats(int index) const {
    const GamePlayer* player = GetPlayer(index);
    return player && player->m_gameStats ? &*player->m_gameStats : nullptr;
}

const Stat* State::GetYourStat(StatScope scope, StatType statType, GameMode gameMode) const {
    const StatContainer* stats = GetYourStats();
    // Null both when you have no player or statistics here and when GetStat gives null.
    return stats ? stats->GetStat(statType, scope, gameMode) : nullptr;
}

void State::SetPlayersStats(StatContainer stats, int index) {
    // An index outside the list, such as the -1 of a watcher, is logged and the statistics are
    // dropped.
    if (GamePlayer* player = GetPlayer(index))
        player->m_gameStats = std::move(stats);
    else
        Log::Error("SetActivePlayersStats failed, out of bounds: {}, {}", index, m_players.size());
}

} // namespace glyph
