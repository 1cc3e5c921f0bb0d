/*
 * Keeps one copy of the player's record in memory, while high scores go straight to and from the
 * save store. GetPlayerEntry loads the record when needed and refreshes it, and SaveYourPlayerData
 * writes that copy back. When the store replaces its save, the signal only clears the loaded flag:
 * the next GetPlayerEntry reads the new save, and a SaveYourPlayerData that comes before it writes
 * nothing.
 */
#include "progress/save/Profile.h"

#include "progress/economy/Wallet.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

namespace glyph {

Profile::Profile(SaveGameManager& save, const Wallet& wallet, const Clock& clock)
    : m_save(save), m_wallet(wallet), m_clock(clock),
      m_saveReplaced(save.m_onSaveReplaced.Connect([this](SaveReplacement) { ResetPlayerEntry(); })) {}

void Profile::SetIdentity(std::string userID, std::string displayName) {
    m_userID = std::move(userID);
    m_displayName = std::move(displayName);
}

std::string Profile::GetDisplayName() const {
    return GetIsBlank(m_displayName) ? "You" : m_displayName;
}

PlayerEntry& Profile::GetPlayerEntry() {
    if (!m_isLoaded) {
        m_playerData = LoadRecord<PlayerEntry>(m_save, PLAYER_DATA).value_or(PlayerEntry());
        m_isLoaded = true;
    }
    m_playerData.m_displayName = GetDisplayName();
    m_playerData.m_userID = m_userID;
    m_playerData.m_privacyConsent = m_save.GetInt(ANALYTICS_ENABLED_KEY) > 0;
    // Until the start-up load has ended, the upgrades stay as the record had them.
    if (m_save.GetHasFinishedLoadingSave())
        m_playerData.m_upgradeData = m_wallet.GetUpgradeData();
    return m_playerData;
}

void Profile::SaveYourPlayerData() {
    if (!m_isLoaded)
        return;
    StoreRecord(m_save, PLAYER_DATA, m_playerData);
    m_save.Save();
}

LocalUser Profile::GetLocalUser() {
    return {GetPlayerEntry(), GetHighscore(GameMode::ZEN) <= 0 && GetHighscore(GameMode::ADVANCED) <= 0, &m_clock};
}

int64_t Profile::GetHighscore(GameMode gameMode) const {
    return GetIsDailyMode(gameMode) ? 0 : m_save.GetLong(GetHighscoreKey(gameMode));
}

// Equalling the record does not count: with 500 stored, 500 returns false and 501 is stored.
bool Profile::RaiseHighscore(GameMode gameMode, int64_t score) {
    // The daily's best is its leaderboard entry, which the caller has measured the score against.
    if (!GetIsDailyMode(gameMode) && score <= GetHighscore(gameMode))
        return false;
    m_save.SetLong(GetHighscoreKey(gameMode), score);
    m_save.Save();
    return true;
}

bool Profile::GetHasCompletedGame() const {
    return GetHighscore(GameMode::ZEN) > 0 || GetHighscore(GameMode::COOPERATIVE_ZEN) > 0;
}

} // namespace glyph
