/*
 * Keeps the list of living instances, passes frame and focus events on to the parts, and saves or
 * deletes what they have stored. The parts share one save, one set of preferences and one data
 * folder, so the writing and deleting that concerns several of them is put in order here.
 */
#include "progress/PlayerProgress.h"

#include "core/Log.h"
#include "progress/feed/GamesListCache.h"
#include "progress/save/SaveArchive.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

// The newest is last. When it goes, Instance gives the one before it again.
constinit std::vector<PlayerProgress*> s_instances;

} // namespace

PlayerProgress::PlayerProgress(const std::filesystem::path& dataFolder, const Clock& clock, RandomSource& random)
    : m_clock(clock), m_random(random), m_folder(dataFolder) {
    s_instances.push_back(this);
}

PlayerProgress::~PlayerProgress() {
    // An exception must not leave a destructor, so a failed write is logged and the instance still
    // leaves the list.
    try {
        WriteEverything();
        m_analytics.OnQuit();
    } catch (const std::exception& error) {
        Log::Error("Could not save on quitting: {}", error.what());
    }
    std::erase(s_instances, this);
}

PlayerProgress& PlayerProgress::Instance() {
    if (s_instances.empty())
        throw std::logic_error("There is no PlayerProgress");
    return *s_instances.back();
}

bool PlayerProgress::GetExists() {
    return !s_instances.empty();
}

void PlayerProgress::Update(float deltaTime) {
    m_adventure.Update();
    m_analytics.Update(deltaTime);
    m_save.Update();
}

void PlayerProgress::OnFocusChanged(bool hasFocus) {
    m_analytics.OnFocusChanged(hasFocus);
    m_save.SaveQueued();
}

// Some values are set with no request to save, and some spending is only in the wallet.
void PlayerProgress::WriteEverything() {
    m_save.Save();
    // A wallet that has not loaded its shop data has nothing of its own to write.
    if (m_wallet.GetHasLoadedShopData())
        m_wallet.SaveShopData();
    // Last, so that it also covers what the two saves above have queued.
    m_save.SaveQueued();
}

int64_t PlayerProgress::GetHighscore(GameMode gameMode) {
    return GetIsDailyMode(gameMode) ? m_daily.GetHighscore() : m_profile.GetHighscore(gameMode);
}

void PlayerProgress::DeleteSaveFiles(bool sparesBackup) {
    // Goes by the start of the name, so other files in the data folder stay.
    for (const std::string& name : m_folder.GetFileNames()) {
        if (!name.starts_with(SAVE_NAME_FORMAT) || (sparesBackup && name == BACKUP_FILE_NAME))
            continue;
        m_folder.DeleteFile(name);
        Log::Info("Deleted file: {}", name);
    }
}

void PlayerProgress::DeleteCachedData() {
    GamesListCache(m_prefs).Clear();
    m_prefs.DeleteKey(ADVENTURE_PROGRESS_KEY);
    m_prefs.Save();
    DeleteSaveFiles(true);
    // These choices lie in the save and not in the preferences, hence the second save below.
    for (const GameMode gameMode : {GameMode::ZEN, GameMode::DAILY_ZEN, GameMode::ADVENTURE_ZEN})
        m_save.DeleteKey(Wallet::GetCharacterInfoModeKey(gameMode));
    m_save.Save();
}

void PlayerProgress::DeleteAllData() {
    // Here the backup goes too. The files are deleted before the final saves, so nothing that
    // those write is deleted again.
    DeleteSaveFiles(false);
    m_save.DeleteAll();
    m_prefs.Save();
    m_save.Save();
}

} // namespace glyph
