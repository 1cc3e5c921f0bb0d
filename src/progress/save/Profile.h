// The local player's own profile and high scores.
#pragma once

#include "progress/save/SaveGameManager.h"
#include "rules/modes/GameLoadingData.h"

namespace glyph {

class Wallet;

class Profile {
public:
    Profile(SaveGameManager& save, const Wallet& wallet, const Clock& clock);

    // Set by whoever signs the player in. Until then the id is empty, and a player with no name is "You".
    void SetIdentity(std::string userID, std::string displayName);
    const std::string& GetUserID() const { return m_userID; }
    std::string GetDisplayName() const;

    // Read from the save on first use, and given the current identity and upgrade levels on every use. Changes to it
    // are stored only by SaveYourPlayerData.
    PlayerEntry& GetPlayerEntry();
    bool GetHasPlayerEntry() const { return m_isLoaded; }
    void SaveYourPlayerData();
    void ResetPlayerEntry() { m_isLoaded = false; }
    // What the rules need to know about the player.
    LocalUser GetLocalUser();

    // The stored high score. A daily challenge's is on its leaderboard instead.
    int64_t GetHighscore(GameMode gameMode) const;
    // Stores the score when it beats the stored one, and says whether it did. A daily score is stored as it comes: it
    // is kept under the mode's key, but a daily challenge's high score is read from its leaderboard.
    bool RaiseHighscore(GameMode gameMode, int64_t score);
    bool GetHasCompletedGame() const;

private:
    SaveGameManager& m_save;
    const Wallet& m_wallet;
    const Clock& m_clock;
    Connection m_saveReplaced;

    std::string m_userID;
    std::string m_displayName;
    // Reloaded in place, so that a screen's reference to it stays good.
    PlayerEntry m_playerData;
    bool m_isLoaded = false;
};

} // namespace glyph
