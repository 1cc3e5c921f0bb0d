// Keeps the save in the platform's cloud storage. Loading merges whatever this device and any other hold, so that no
// progress is lost; from then on every write of the save is sent.
#pragma once

#include "core/Signal.h"
#include "platform/SavedGames.h"
#include "progress/save/SaveDocument.h"

namespace glyph {

class OnlineManager;

class CloudSave : public std::enable_shared_from_this<CloudSave> {
public:
    explicit CloudSave(OnlineManager& hub);

    // Finds the player's save, asking them when that cannot be told, and loads it.
    Task<SavedGameStatus> InitializeSave();
    // For the settings screen: shows the picker, and loads the save that is chosen.
    void SelectSave();
    // For when the cloud is out of reach.
    void LoadBackupSave();
    // Stops writing, as when the player is about to become another.
    void Close();

    // Whether what was last read could be decoded.
    bool GetIsUsingCloudSaves() const { return m_usingCloudSaves; }
    bool GetIsSaving() const { return m_saving.GetIsRunning(); }
    bool GetIsPicking() const { return m_isPicking; }

private:
    struct PendingWrite {
        SaveDocument m_document;
        TimeSpan m_playedTime;
    };

    Routine SelectSaveRoutine();
    Task<std::optional<SavedGame>> ChooseSave();
    Task<std::optional<SavedGame>> OpenLoadGameUI(std::vector<SavedGame> saves);
    Routine LoadGame(std::optional<SavedGame> gameToLoad);
    Task<bool> ResolveConflict(SavedGame original, SavedGame unmerged);
    // Logs a failure, and passes it on.
    Task<SavedGames::Opened> Open(std::string fileName);
    Task<std::optional<std::string>> TryRead(SavedGame save, SavedGameStatus& status);
    SaveDocument MergeData(const SavedGame& original, const std::string& originalData, const SavedGame& unmerged,
                           const std::string& unmergedData);
    SaveDocument Decode(const std::string& data);
    void LoadSaveData(SaveDocument document);
    SaveDocument MigrateSave(SaveDocument cloudSave);

    void SaveGame(const SaveDocument& document, TimeSpan playedTime, bool resolveConflicts);
    void Follow(SavedGame version);
    void StartWriting();
    Routine WritePending();
    // None when it fails, with the failure in status when given.
    Task<std::optional<SavedGame>> Commit(SavedGame save, SaveDocument document, std::optional<SavedGame> merged,
                                          SavedGameStatus* status = nullptr);
    std::string GetDescription(bool withName) const;

    OnlineManager& m_hub;
    // The version that this device's save follows from. Nothing is written without one.
    std::optional<SavedGame> m_currentSaveMetadata;
    // Only the latest waits while another is being written.
    std::optional<PendingWrite> m_pending;
    RoutineHandle m_saving;
    bool m_usingCloudSaves = false;
    bool m_isPicking = false;
    // The expected failure last said, until a write gets through.
    std::optional<SavedGameStatus> m_warnedStatus;
    Connection m_onDocumentSaved;
};

} // namespace glyph
