// Everything that one player keeps on one device, wired together on a data folder. The app makes one, and screens reach
// it as PlayerProgress::Instance().m_wallet and the like; a test may make several. Main thread only.
#pragma once

#include "progress/adventure/AdventureStore.h"
#include "progress/analytics/AnalyticsManager.h"
#include "progress/collection/DailyDeals.h"
#include "progress/daily/DailyProgress.h"
#include "progress/economy/Experience.h"
#include "progress/economy/UpgradeShop.h"
#include "progress/feed/FeedState.h"
#include "progress/missions/Challenges.h"
#include "progress/missions/MissionStore.h"
#include "progress/save/Consent.h"
#include "progress/save/GameFiles.h"
#include "progress/save/Profile.h"

namespace glyph {

class PlayerProgress {
public:
    // The save is not loaded until m_save.Initialize or m_save.SetSaveData: signing in decides which.
    PlayerProgress(const std::filesystem::path& dataFolder, const Clock& clock, RandomSource& random);
    // Writes whatever is still unsaved.
    ~PlayerProgress();
    PlayerProgress(const PlayerProgress&) = delete;
    PlayerProgress& operator=(const PlayerProgress&) = delete;

    // The one made last. Throws std::logic_error when there is none.
    static PlayerProgress& Instance();
    static bool GetExists();

    // For after every frame: an adventure being generated, the analytics timer and the save pump.
    void Update(float deltaTime);
    // For when the app is paused or resumed, or loses or gains focus.
    void OnFocusChanged(bool hasFocus);
    // Writes the save now, with whatever is so far only in memory.
    void WriteEverything();

    // The files of unfinished games.
    GameFiles GetGameFiles() { return {m_folder, m_profile.GetLocalUser()}; }
    // In any mode, the daily one included.
    int64_t GetHighscore(GameMode gameMode);

    // Deletes the unfinished games, the cached lists and the choice of characters. Progress stays.
    void DeleteCachedData();
    // Deletes everything, so that the next start is a first run.
    void DeleteAllData();

    const Clock& m_clock;
    RandomSource& m_random;
    DataFolder m_folder;
    PlayerPrefs m_prefs{m_folder};
    SaveGameManager m_save{m_folder, m_prefs, m_clock};
    AnalyticsManager m_analytics{m_save, m_folder, m_clock, m_random};
    Consent m_consent{m_save, m_analytics};
    Wallet m_wallet{m_save, m_analytics, m_clock, m_random};
    UpgradeShop m_shop{m_wallet, m_analytics};
    Profile m_profile{m_save, m_wallet, m_clock};
    Experience m_experience{m_profile, m_wallet, m_analytics};
    Collection m_collection{m_save, m_wallet, m_profile};
    DailyDeals m_dailyDeals{m_save, m_collection, m_profile, m_clock, m_random};
    Challenges m_challenges{m_profile};
    MissionStore m_missions{m_save, m_wallet, m_analytics, m_clock};
    AdventureStore m_adventure{m_save, m_wallet, m_profile, m_analytics, m_clock};
    DailyProgress m_daily{m_save, m_prefs, m_challenges, m_clock};
    FeedState m_feed{m_save};

private:
    void DeleteSaveFiles(bool sparesBackup);
};

} // namespace glyph
