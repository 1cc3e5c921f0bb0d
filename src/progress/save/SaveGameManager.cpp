/*
 * Sends each typed read and write to the installed document, or to the preferences while there is
 * none. Install is the one place that swaps the document; it also ends the start-up load and tells
 * the listeners. Writing goes in steps: Save raises a flag, Update waits out the interval, and
 * SaveQueued writes the preferences and the backup, then announces the document. SaveQueued does
 * nothing until the start-up load has ended.
 */
#include "progress/save/SaveGameManager.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "progress/save/SaveArchive.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveMerge.h"
#include "progress/save/SaveMigration.h"

namespace glyph {
namespace {

constexpr std::string_view PLAY_TIME = "playTime";

// Their owners keep these in the preference store whichever save is installed.
constexpr std::string_view DEVICE_KEYS[] = {VOLUME_SFX_KEY,          VOLUME_MUSIC_KEY, MUTE_SFX_KEY,
                                            MUTE_MUSIC_KEY,          AUTO_ROTATE_KEY,  HAPTICS_ENABLED_KEY,
                                            FULL_PROVIDER_SIGNED_IN, USER_ID_KEY,      HIGHLIGHT_QUALITY_KEY};

} // namespace

SaveGameManager::SaveGameManager(const DataFolder& folder, PlayerPrefs& prefs, const Clock& clock)
    : m_folder(folder), m_prefs(prefs), m_clock(clock), m_lastSaveTime(clock.GetLocalNow()) {}

std::string SaveGameManager::GetString(std::string_view key, std::string_view defaultValue) const {
    return GetValues().GetString(key, defaultValue);
}

int64_t SaveGameManager::GetLong(std::string_view key, int64_t defaultValue) const {
    return GetValues().GetLong(key, defaultValue);
}

float SaveGameManager::GetFloat(std::string_view key, float defaultValue) const {
    return GetValues().GetFloat(key, defaultValue);
}

void SaveGameManager::Set(std::string_view key, Json value) {
    // Never a text, nor the document: the log goes into support requests, and a save holds the player's e-mail
    // address and records.
    const bool isWhole = value.GetIsInteger();
    if (isWhole && m_saveData) {
        Log::Info("Set int {}, {}, saveData is: {}", key, value.Write(), Log::WITHHELD);
    } else if (!isWhole) {
        Log::Info("Setting value: {}, value: {}, s_saveData null is {}", key,
                  value.GetIsString() ? std::string(Log::WITHHELD) : value.Write(), m_saveData ? "False" : "True");
    }
    // This moves the value away, so the logging that reads it has to come first.
    GetValues().Set(key, std::move(value));
    if (!isWhole && m_saveData)
        Log::Info("Set value, saveData is: {}", Log::WITHHELD);
}

int SaveGameManager::Increment(std::string_view key, int defaultValue) {
    // A missing key counts from the default: with a default of 4, the first call stores and
    // returns 5.
    const int count = AddSaturating(GetInt(key, defaultValue), 1);
    SetInt(key, count);
    return count;
}

void SaveGameManager::DeleteAll() {
    m_prefs.DeleteAll();
    // Cleared before Install, because FinishLoading falls back on this value when the save holds
    // no time that it can parse.
    m_playedTime = {};
    Install(SaveDocument(), SaveReplacement::ERASED);
}

void SaveGameManager::Initialize() {
    // After OnSignOut there is no document, but the load has ended, so a later call does not bring
    // the backup back.
    if (!m_saveData && !m_finishedAttemptingToLoad)
        LoadBackupSave();
    FinishLoading();
}

void SaveGameManager::FinishLoading() {
    // Only the first call gets past this. A save installed later therefore leaves the running
    // played time as it is.
    if (std::exchange(m_finishedAttemptingToLoad, true))
        return;
    Log::Info("Initializing SaveGameManager");
    // Restarts the measurement, so that the time spent loading is not counted as play.
    m_lastSaveTime = m_clock.GetLocalNow();
    m_playedTime = ParseTimeSpan(GetString(PLAY_TIME)).value_or(m_playedTime);
}

void SaveGameManager::Install(std::optional<SaveDocument> document, SaveReplacement replacement) {
    // The document must be in place before the signal, because listeners read their values again
    // through this class. None sends them back to the preferences.
    m_saveData = std::move(document);
    FinishLoading();
    m_onSaveReplaced.Emit(replacement);
}

void SaveGameManager::SetSaveData(SaveDocument document) {
    Log::Info("SaveGameManager.SaveData(): {}", Log::WITHHELD);
    UpdateSave(document, m_prefs);
    Install(std::move(document), SaveReplacement::INSTALLED);
}

void SaveGameManager::LoadBackupSave() {
    // The backup goes in as the preferred side, so it is what remains if the merge fails.
    if (auto backup = LoadBinarySave(m_folder))
        SetSaveData(MergeSaves(std::move(backup), GetCurrentSaveObject()));
}

void SaveGameManager::LoadSave(std::string_view fileName) {
    try {
        Install(SaveDocument(Json::Parse(m_folder.ReadTextFile(fileName).value_or(""))), SaveReplacement::INSTALLED);
    } catch (const JsonError& error) {
        Log::Error("Could not load {}: {}", fileName, error.what());
        // The current save stays installed, but the load must still end, or SaveQueued would go on
        // refusing to write.
        FinishLoading();
    }
}

void SaveGameManager::LoadFromCloud(std::string_view localJson, std::string_view cloudJson) {
    // Both texts are parsed before anything changes, so a JsonError leaves the current save as it
    // was.
    SetSaveData(MergeSaves(SaveDocument(Json::Parse(localJson)), SaveDocument(Json::Parse(cloudJson))));
    MigrateSaveBackToPlayerPrefs(*m_saveData);
}

bool SaveGameManager::OnSignOut() {
    if (!m_saveData)
        return false;
    try {
        m_folder.WriteTextFile(
            fmt::format("{}SignOut_{}.json", SAVE_NAME_FORMAT, FormatFileTime(m_clock.GetLocalNow())),
            *GetCurrentSaveData());
    } catch (const std::exception& error) {
        // A copy that cannot be written does not stop the sign-out.
        Log::Error("Could not write the save before signing out: {}", error.what());
    }
    Install(std::nullopt, SaveReplacement::ERASED);
    return true;
}

std::optional<std::string> SaveGameManager::GetCurrentSaveData() const {
    return m_saveData ? std::optional(m_saveData->GetDocument().Write()) : std::nullopt;
}

void SaveGameManager::MigrateSaveBackToPlayerPrefs(const SaveDocument& document) {
    // After this pass only ignored keys and device settings are left, so the HasKey test below
    // lets them win over the save's values.
    for (const std::string& key : m_prefs.GetKeys()) {
        if (!GetShouldIgnoreSaveKey(key) && std::ranges::count(DEVICE_KEYS, key) == 0)
            m_prefs.DeleteKey(key);
    }
    // A save may hold an old copy of a setting, taken when it was first made from some device's preferences.
    for (const auto& [key, value] : document.GetDocument().AsObject()) {
        if (!m_prefs.HasKey(key))
            m_prefs.Set(key, value.GetIsNumber() ? value : Json(document.GetString(key)));
    }
    m_prefs.Save();
}

SaveDocument SaveGameManager::MergeSaves(std::optional<SaveDocument> localSave, std::optional<SaveDocument> cloudSave) {
    // The label is set in the save itself, so it goes into the merge too. A missing side is
    // remembered as an empty value, which keeps local before cloud in the list.
    const auto remember = [this](std::optional<SaveDocument>& save, std::string_view label) {
        if (save)
            save->SetString("name", label);
        m_mergedSaves.AsArray().push_back(save ? save->GetDocument() : Json());
    };
    remember(localSave, "Local Save");
    remember(cloudSave, "Cloud Save");
    // With one side missing the other is returned unmerged, and with both missing the result is an
    // empty document.
    if (!localSave || !cloudSave)
        return localSave.value_or(cloudSave.value_or(SaveDocument()));

    // Whatever goes wrong, the preferred side is kept whole rather than half merged.
    std::optional<SaveDocument> merged;
    if (!Log::Guard("MergeSaves", [&] { merged = MergeDocuments(*localSave, *cloudSave); }))
        return std::move(*localSave);
    remember(merged, "Merged Save");
    return std::move(*merged);
}

// Only returns the result: the caller has to install it. The current save is preferred over the
// backup, and those two together over the conflict files.
SaveDocument SaveGameManager::RecoverSaves(SaveDocument currentSave) {
    for (const std::string& name : m_folder.GetFileNames())
        Log::Info("Save {} exists", name);
    SaveDocument recovered = MergeSaves(std::move(currentSave), LoadBinarySave(m_folder));

    std::optional<SaveDocument> conflicts;
    // The saves come with the fewest games first, and each is merged as the preferred side over
    // the result so far. With 3, 8 and 20 games, 8 goes over 3, then 20 over both. Calling
    // MergeDocuments directly keeps these steps out of m_mergedSaves.
    for (const SaveDocument& save : LoadConflictSaves(m_folder))
        conflicts = conflicts ? MergeDocuments(save, *conflicts) : save;
    return conflicts ? MergeSaves(std::move(recovered), std::move(conflicts)) : recovered;
}

void SaveGameManager::Update() {
    // A clock that was set back must not hold up saving until it has caught up.
    if (m_queuedSave && std::chrono::abs(m_clock.GetUtcNow() - m_lastSaveTime) >= MIN_WRITE_INTERVAL)
        SaveQueued();
}

void SaveGameManager::SaveQueued(bool resolveConflicts) {
    // A request made before the load has ended stays queued, and is met by a later call.
    if (!m_queuedSave || !m_finishedAttemptingToLoad)
        return;
    const DateTime now = m_clock.GetLocalNow();
    // Adds the time since the last write and moves the mark to now. From 10:00:00 to 10:00:07 adds
    // seven seconds; a clock set back to 09:00:00 adds nothing, but the mark still moves. The
    // total is stored before the writes below, so they include it.
    m_playedTime += std::max(now - std::exchange(m_lastSaveTime, now), TimeSpan());
    SetString(PLAY_TIME, FormatTimeSpan(m_playedTime));
    Log::Info("Played time is: {}", FormatTimeSpan(m_playedTime));
    Log::Info("SaveGameManager.Save(), usingPlayerPrefsSave: {}, saveData is: {}", m_saveData ? "False" : "True",
              m_saveData ? Log::WITHHELD : "null");

    const bool wrotePrefs = m_prefs.Save();
    // Both writes are tried even if one fails. The flag is settled before the signal, so a Save
    // that a listener asks for is not lost. After a failure it stays up, and Update tries again
    // once the interval has passed.
    m_queuedSave = !SaveBackup() || !wrotePrefs;
    if (m_saveData)
        m_onDocumentSaved.Emit(GetCleanedSaveData(*m_saveData), m_playedTime, resolveConflicts);
}

bool SaveGameManager::SaveBackup() const {
    // Having no document counts as success, since the preferences then hold the progress.
    return !m_saveData || SaveBinaryData(m_folder, *m_saveData, BACKUP_FILE_NAME);
}

} // namespace glyph
