// The save store: all of a player's progress, as typed values under fixed keys. It lives in the preference store until
// a save document is installed, and in that document from then on. Setters change memory; Save asks for a write, and
// the pump makes at most one every few seconds. Main thread only.
#pragma once

#include "core/Clock.h"
#include "core/DataFolder.h"
#include "core/PlayerPrefs.h"
#include "core/Signal.h"
#include "progress/save/SaveDocument.h"

namespace glyph {

enum class SaveReplacement {
    // Another save of the same player: what is cached must be read again.
    INSTALLED,
    // Everything was erased: what is cached must be dropped, and none of it written back.
    ERASED,
};

class SaveGameManager {
public:
    static constexpr std::chrono::seconds MIN_WRITE_INTERVAL{5};

    SaveGameManager(const DataFolder& folder, PlayerPrefs& prefs, const Clock& clock);

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const { return GetValues().GetInt(key, defaultValue); }
    int64_t GetLong(std::string_view key, int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool HasKey(std::string_view key) const { return GetValues().HasKey(key); }

    void SetString(std::string_view key, std::string_view value) { Set(key, value); }
    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetLong(std::string_view key, int64_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    // Adds one to a counter and gives its new value.
    int Increment(std::string_view key, int defaultValue = 0);
    void DeleteKey(std::string_view key) { GetValues().DeleteKey(key); }
    // Erases every preference too, and carries on with an empty document.
    void DeleteAll();

    // For a value that cannot be read and is about to be replaced.
    void KeepDamagedCopy(std::string_view key) const { m_folder.KeepDamagedCopy(key, GetString(key)); }

    // Ends the start-up load; nothing is written before that. With no document installed by then, a backup left by an
    // earlier run is installed, since it may be newer than the preferences.
    void Initialize();
    bool GetHasFinishedLoadingSave() const { return m_finishedAttemptingToLoad; }
    // Brings the document up to date, makes it the save, and ends the start-up load.
    void SetSaveData(SaveDocument document);
    // Installs the backup, merged over the current save. Nothing when there is none.
    void LoadBackupSave();
    // Installs a JSON text file of the data folder as it stands.
    void LoadSave(std::string_view fileName);
    // Merges two JSON texts, installs the result and mirrors it in the preferences. Throws JsonError.
    void LoadFromCloud(std::string_view localJson, std::string_view cloudJson);
    // Writes the document to a "Save_SignOut_" file and goes back to the preferences. False when there is none.
    bool OnSignOut();

    // The installed document as JSON text.
    std::optional<std::string> GetCurrentSaveData() const;
    // The installed document, or else the preferences.
    SaveDocument GetCurrentSaveObject() const { return m_saveData ? *m_saveData : GetPlayerPrefsObject(); }
    SaveDocument GetPlayerPrefsObject() const { return GetCleanedSaveData(m_prefs); }
    // Makes the preferences hold this save in place of their own progress. The device's settings stay.
    void MigrateSaveBackToPlayerPrefs(const SaveDocument& document);

    // Merges as progress/save/SaveMerge.h describes, and remembers both sides and the result for a support request.
    SaveDocument MergeSaves(std::optional<SaveDocument> localSave, std::optional<SaveDocument> cloudSave);
    const Json& GetMergedSaves() const { return m_mergedSaves; }
    // The save merged with the backup and every conflict file.
    SaveDocument RecoverSaves(SaveDocument currentSave);

    void Save() { m_queuedSave = true; }
    bool GetHasQueuedSave() const { return m_queuedSave; }
    // The pump, for after every frame.
    void Update();
    // Writes now if a write was asked for. When it fails the request stands.
    void SaveQueued(bool resolveConflicts = false);
    bool SaveBackup() const;
    DateTime GetLastSavedTime() const { return m_lastSaveTime; }
    TimeSpan GetPlayedTime() const { return m_playedTime; }
    void SetPlayedTime(TimeSpan playedTime) { m_playedTime = playedTime; }

    Signal<SaveReplacement> m_onSaveReplaced;
    // For the cloud storage, at each write of a document: the save less its ignored keys, the played time, and
    // whether to resolve conflicts.
    Signal<const SaveDocument&, TimeSpan, bool> m_onDocumentSaved;

private:
    KeyValues& GetValues() { return m_saveData ? *m_saveData : m_prefs; }
    const KeyValues& GetValues() const { return m_saveData ? *m_saveData : m_prefs; }
    void Set(std::string_view key, Json value);
    void Install(std::optional<SaveDocument> document, SaveReplacement replacement);
    void FinishLoading();

    const DataFolder& m_folder;
    PlayerPrefs& m_prefs;
    const Clock& m_clock;

    std::optional<SaveDocument> m_saveData;
    Json m_mergedSaves = Json::Array();
    bool m_finishedAttemptingToLoad = false;
    bool m_queuedSave = false;
    DateTime m_lastSaveTime;
    TimeSpan m_playedTime{};
};

} // namespace glyph
