/*
 * Keeps the player's save in the platform's saved games. InitializeSave picks a file, and LoadGame
 * opens it, merges versions in conflict, joins the result with the local progress, installs it and
 * writes it back. Follow then makes that version the current one, and from there on the documents
 * that the save manager reports go through SaveGame to WritePending, one write at a time. The two
 * halves meet in m_currentSaveMetadata: while it is empty, a reported document only waits in
 * m_pending. Errors of the service arrive as SavedGameError, which loading turns into a status or
 * a message.
 */
#include "online/account/CloudSave.h"

#include "core/DateTime.h"
#include "core/Log.h"
#include "core/Service.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveArchive.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::string_view PICKER_TITLE = "GoogleCloudSelectSave";
constexpr size_t MAX_SAVES_TO_PICK = 4;
// Any conflict left after these waits for the next load.
constexpr int MAX_MERGES = 8;

std::string GetFileNameOf(std::string_view userID) {
    // The constant is used as a prefix: nothing is filled in, and the user id is put after it.
    return std::string(SAVE_NAME_FORMAT).append(userID);
}

} // namespace

CloudSave::CloudSave(OnlineManager& hub)
    : m_hub(hub), m_onDocumentSaved(hub.m_progress.m_save.m_onDocumentSaved.Connect(
                      [this](const SaveDocument& document, TimeSpan played, bool resolveConflicts) {
                          SaveGame(document, played, resolveConflicts);
                      })) {}

Task<SavedGameStatus> CloudSave::InitializeSave() {
    Log::Info("Initialize Save called!");
    if (!m_hub.m_platform.m_gameServices.GetIsAuthenticated()) {
        Log::Error("{}: platform:{} authenticated: {}", "Play games platform auth failed", "PlayGamesPlatform", false);
        co_return SavedGameStatus::AUTHENTICATION_ERROR;
    }
    m_hub.m_loadTextChanged.Emit("Loading Cloud Save");
    try {
        const std::optional<SavedGame> chosen = co_await ChooseSave();
        co_await LoadGame(chosen);
        co_return SavedGameStatus::SUCCESS;
    } catch (const SavedGameError& error) {
        Log::Error("Loading the cloud save failed: {}", error.what());
        co_return error.GetStatus();
    }
}

// Asks the player only when the names do not settle it. A single save is taken if it is the
// recorded one or none is recorded. Of several, one must carry the recorded name or the player's
// own. None as the answer makes LoadGame open a file named after the player.
Task<std::optional<SavedGame>> CloudSave::ChooseSave() {
    std::vector<SavedGame> saves;
    try {
        saves = co_await m_hub.m_platform.m_savedGames.FetchAll();
    } catch (const SavedGameError& error) {
        Log::Info("savedGameStatus fetch result is: {}", ToString(error.GetStatus()));
        throw;
    }
    const std::string current = m_hub.m_progress.m_prefs.GetString(CURRENT_FILE_KEY);
    Log::Info("SaveGameManager.Initialize(), saves count is: {}, userID is: {}", saves.size(), Log::WITHHELD);
    if (saves.empty())
        co_return std::nullopt;
    if (saves.size() == 1 && (GetIsBlank(current) || saves.front().m_fileName == current)) {
        Log::Info("Has no current save ({}), loading: {}", current, saves.front().m_fileName);
        co_return saves.front();
    }

    const std::string own = GetFileNameOf(m_hub.m_account.GetUserID());
    // Goes from the back, so of two matches the later in the list wins, be it by the recorded name
    // or by the player's own. With no recorded name the loop is skipped, and two saves go to the
    // picker even if one of them is the player's own.
    for (auto save = saves.rbegin(); save != saves.rend() && !current.empty(); ++save) {
        Log::Info("InitializeSave: Load save comparison: {}, currentSaveFile: {}, saveFileUserID: {}, userID: {}",
                  save->m_fileName, current, Log::WITHHELD, Log::WITHHELD);
        if (save->m_fileName == current || save->m_fileName == own)
            co_return *save;
    }
    co_return co_await OpenLoadGameUI(saves);
}

Task<std::optional<SavedGame>> CloudSave::OpenLoadGameUI(std::vector<SavedGame> saves) {
    SavePicker* picker = Service<SavePicker>::Find();
    // None, as when the player chooses nothing. ChooseSave passes it on and the player's own file
    // is opened, while SelectSaveRoutine leaves the present save as it is.
    if (!picker)
        co_return std::nullopt;
    // Never grows the list: three saves stay three, and of nine the first four are offered.
    saves.resize(std::min(saves.size(), MAX_SAVES_TO_PICK));
    const Promise<std::optional<SavedGame>> choice;
    // The callback takes a copy of the promise, so the choice can be given after this call has
    // returned, while the coroutine waits on the future.
    picker->PickSave(PICKER_TITLE, std::move(saves), [choice](auto save) { choice.Resolve(std::move(save)); });

    m_isPicking = true;
    const auto picking = choice.GetFuture();
    const std::optional<SavedGame> chosen = co_await picking;
    m_isPicking = false;
    co_return chosen;
}

void CloudSave::SelectSave() {
    m_hub.StartRoutine(SelectSaveRoutine());
}

Routine CloudSave::SelectSaveRoutine() {
    // Holds a share of this object for as long as the routine is suspended, since the provider may
    // go in the meantime.
    const auto self = shared_from_this();
    try {
        const std::vector<SavedGame> saves = co_await m_hub.m_platform.m_savedGames.FetchAll();
        // The picker is shown here even for a single save, unlike in ChooseSave, because the
        // player has asked to choose.
        const std::optional<SavedGame> chosen = co_await OpenLoadGameUI(saves);
        // In the picker's own words.
        Log::Info("SettingsScreen Save game selected: {}, {}", chosen ? "SavedGameSelected" : "UserClosedUI",
                  chosen ? chosen->m_fileName : "");
        if (chosen)
            co_await LoadGame(chosen);
    } catch (const SavedGameError& error) {
        Log::Warning("Choosing a cloud save failed: {}", error.what());
        m_hub.DisplayLoadError("Cloud save failed to load.");
    }
}

Routine CloudSave::LoadGame(std::optional<SavedGame> gameToLoad) {
    // Waits for the write in flight, and for what is queued behind it, because Close would stop
    // the one and drop the other.
    const RoutineHandle saving = m_saving;
    co_await saving;
    // From here until Follow there is no current file, so a document saved during the load is not
    // written to the old one.
    Close();
    if (!gameToLoad)
        Log::Info("Given game is null, potentially it's new");
    const std::string fileName = gameToLoad ? gameToLoad->m_fileName : GetFileNameOf(m_hub.m_account.GetUserID());
    // Recorded before the file is opened, so the next ChooseSave looks for this name even if the
    // load fails.
    m_hub.m_progress.m_prefs.SetString(CURRENT_FILE_KEY, fileName);
    m_hub.m_progress.m_prefs.Save();

    SavedGames& savedGames = m_hub.m_platform.m_savedGames;
    SavedGames::Opened opened = co_await Open(fileName);
    // A file can hold more than one conflict, so it is opened again after each merge. With the
    // limit of 8 that makes nine openings at most. If a conflict is left even then, the load goes
    // on with the original version.
    for (int merges = 1; opened.m_unmerged && merges <= MAX_MERGES; ++merges) {
        Log::Info("Save file had conflicts, trying to resolve");
        m_hub.m_loadTextChanged.Emit(fmt::format("Merging Local Save with Cloud Save #{}", merges));
        const bool wasCommitted = co_await ResolveConflict(opened.m_original, *opened.m_unmerged);
        // ResolveConflict has already installed what it could and chosen the version to follow.
        if (!wasCommitted)
            co_return;
        opened = co_await Open(fileName);
    }
    if (!opened.m_unmerged)
        Log::Info("Save file had no conflicts, loading");

    SavedGame save = opened.m_original;
    const std::string data = co_await savedGames.Read(save);
    LoadSaveData(Decode(data));
    // The level in the description is that of the progress just installed, so this must come after
    // LoadSaveData.
    save.m_description = GetDescription(false);
    // Read back from the save manager, because the installed document also holds what was merged
    // in from this device and can differ from the data just read.
    const SaveDocument installed = m_hub.m_progress.m_save.GetCurrentSaveObject();
    SavedGameStatus status = SavedGameStatus::SUCCESS;
    const std::optional<SavedGame> written = co_await Commit(save, installed, std::nullopt, &status);
    Log::Info("LoadSaveData, committing save: {}", ToString(status));
    // If the write failed, the version that was opened is followed instead, so that later saves
    // still have a file to go to.
    Follow(written.value_or(save));
}

Task<SavedGames::Opened> CloudSave::Open(std::string fileName) {
    try {
        SavedGames::Opened opened = co_await m_hub.m_platform.m_savedGames.Open(fileName);
        Log::Info("Save file {} isOpen: {}", opened.m_original.m_fileName, true);
        co_return opened;
    } catch (const SavedGameError& error) {
        Log::Error("Save conflict status is: {}, saveFileName: {}", ToString(error.GetStatus()), fileName);
        throw;
    }
}

// Installs all that can be read of the two. False when the cloud still holds both: the load is then over.
Task<bool> CloudSave::ResolveConflict(SavedGame original, SavedGame unmerged) {
    SavedGameStatus originalStatus = SavedGameStatus::SUCCESS;
    SavedGameStatus unmergedStatus = SavedGameStatus::SUCCESS;
    const std::optional<std::string> originalData = co_await TryRead(original, originalStatus);
    const std::optional<std::string> unmergedData = co_await TryRead(unmerged, unmergedStatus);
    // With nothing to install, the load ends here by an exception: InitializeSave returns it as a
    // status, and SelectSaveRoutine shows a message.
    if (!originalData && !unmergedData) {
        Log::Error("Failed to merge both saves. Original state: {}, unmergedResult: {}", ToString(originalStatus),
                   ToString(unmergedStatus));
        throw SavedGameError(SavedGameStatus::INTERNAL_ERROR);
    }
    // The one readable version is installed and followed, but the conflict is not committed.
    // Opening the file again would only meet it once more, so false ends the load.
    if (!originalData || !unmergedData) {
        LoadSaveData(Decode(originalData ? *originalData : *unmergedData));
        Follow(originalData ? original : unmerged);
        co_return false;
    }

    LoadSaveData(MergeData(original, *originalData, unmerged, *unmergedData));
    // The version played longer becomes the base of the commit: with 3 hours in the original and 5
    // in the unmerged one they change places, and so they do on a tie. This must follow MergeData,
    // which needs each version next to its own data.
    if (original.m_playedTime <= unmerged.m_playedTime)
        std::swap(original, unmerged);
    original.m_description = GetDescription(false);
    const SaveDocument installed = m_hub.m_progress.m_save.GetCurrentSaveObject();
    SavedGameStatus status = SavedGameStatus::SUCCESS;
    const std::optional<SavedGame> written = co_await Commit(original, installed, unmerged, &status);
    // The merged progress is in play even though the cloud did not take it, so the version played
    // longer is followed and the next save is written on top of that.
    if (!written) {
        Log::Write(status == SavedGameStatus::TIMEOUT_ERROR ? LogLevel::WARNING : LogLevel::ERROR,
                   "Failed to save game after opening it: " + ToString(status));
        Follow(original);
    }
    co_return written.has_value();
}

// The status is written only on failure, so the caller sets it to success beforehand and must keep
// it alive until the task ends.
Task<std::optional<std::string>> CloudSave::TryRead(SavedGame save, SavedGameStatus& status) {
    try {
        co_return co_await m_hub.m_platform.m_savedGames.Read(save);
    } catch (const SavedGameError& error) {
        status = error.GetStatus();
        Log::Warning("Reading a version of {} failed: {}", save.m_fileName, error.what());
        co_return std::nullopt;
    }
}

SaveDocument CloudSave::MergeData(const SavedGame& original, const std::string& originalData, const SavedGame& unmerged,
                                  const std::string& unmergedData) {
    PlayerProgress& progress = m_hub.m_progress;
    const SaveDocument first = Decode(originalData);
    const SaveDocument second = Decode(unmergedData);
    // The version modified last goes first into MergeSaves. On equal times that is the unmerged
    // one.
    const SaveDocument merged = original.m_lastModified > unmerged.m_lastModified
                                    ? progress.m_save.MergeSaves(first, second)
                                    : progress.m_save.MergeSaves(second, first);
    // Both inputs and the result are kept as files, since the commit is about to replace the two
    // versions in the cloud.
    SaveBinaryData(progress.m_folder, first, GetConflictFileName("Local", original.m_lastModified));
    SaveBinaryData(progress.m_folder, second, GetConflictFileName("Cloud", unmerged.m_lastModified));
    SaveBinaryData(progress.m_folder, merged, GetConflictFileName("Merged", progress.m_clock.GetLocalNow()));
    return merged;
}

// What cannot be decoded counts as empty, and is kept in a file, since it is about to be written over.
SaveDocument CloudSave::Decode(const std::string& data) {
    // Empty data stands for a new save and gives an empty document that counts as a cloud save.
    // Only text that fails to decode leaves none and clears m_usingCloudSaves.
    const auto document = data.empty() ? SaveDocument() : DeserializeSave(data);
    m_usingCloudSaves = document.has_value();
    if (data.empty())
        Log::Info("Empty save loaded!");
    else if (document)
        Log::Info("Load data is: {}", Log::WITHHELD);
    else {
        Log::Error("LoadSaveData deserialization failed");
        m_hub.m_progress.m_folder.KeepDamagedCopy("CloudSave", data);
    }
    return document.value_or(SaveDocument());
}

void CloudSave::LoadSaveData(SaveDocument document) {
    PlayerProgress& progress = m_hub.m_progress;
    // When the player is playing already, the merge must see all that they have done.
    if (progress.m_save.GetHasFinishedLoadingSave()) {
        progress.m_profile.SaveYourPlayerData();
        progress.WriteEverything();
    }
    // The preferences are merged first and the backup after them. With no backup in the folder,
    // the document stays as the migration left it.
    document = MigrateSave(std::move(document));
    if (auto backup = LoadBinarySave(progress.m_folder))
        document = progress.m_save.MergeSaves(std::move(document), std::move(backup));
    progress.m_save.SetSaveData(std::move(document));
    // Whatever was queued dates from before the merge, and writing it later would put older
    // progress over the merged one.
    m_pending.reset();
}

// Brings in the progress that the preferences hold from before there was a cloud save.
SaveDocument CloudSave::MigrateSave(SaveDocument cloudSave) {
    SaveGameManager& save = m_hub.m_progress.m_save;
    const SaveDocument prefs = save.GetPlayerPrefsObject();
    // The side with more games goes first into MergeSaves: 13 in the cloud against 12 in the
    // preferences puts the cloud first, while 12 against 12 puts the preferences first.
    return cloudSave.GetInt(GAMES_COUNT) > prefs.GetInt(GAMES_COUNT) ? save.MergeSaves(cloudSave, prefs)
                                                                     : save.MergeSaves(prefs, cloudSave);
}

void CloudSave::LoadBackupSave() {
    // Once there is a save in play, the backup is only an older copy of it.
    if (SaveGameManager& save = m_hub.m_progress.m_save; !save.GetHasFinishedLoadingSave())
        save.LoadBackupSave();
}

void CloudSave::Close() {
    // Stops a write in flight without waiting for it. A caller who wants it finished has to await
    // m_saving before this, as LoadGame does.
    m_saving.Stop();
    m_currentSaveMetadata.reset();
    m_pending.reset();
}

void CloudSave::SaveGame(const SaveDocument& document, TimeSpan playedTime, bool resolveConflicts) {
    Log::Info("Attempting to save game, metaData is: {}, SignInCompleted: {}",
              m_currentSaveMetadata ? m_currentSaveMetadata->m_fileName : "null",
              m_hub.m_platform.m_gameServices.GetIsAuthenticated());
    Log::Info("Attempting to save game, isOpen: {}, resolveConflicts: {}, playTime: {}, blockers: ({},{},{})",
              m_currentSaveMetadata.has_value(), resolveConflicts, FormatTimeSpan(playedTime), !m_currentSaveMetadata,
              false, GetIsSaving());
    // The data waits for the write in flight, and goes after it.
    if (GetIsSaving())
        Log::Info("ProviderGooglePlayGames.SaveGame early outed, gameOpen:{}, gameData null: {}, saving: {}",
                  m_currentSaveMetadata.has_value(), false, true);
    // Only the newest document is kept. Each one is the whole save, so it can take the place of
    // one still waiting.
    m_pending = {document, playedTime};
    StartWriting();
}

void CloudSave::Follow(SavedGame version) {
    m_currentSaveMetadata = std::move(version);
    StartWriting();
}

void CloudSave::StartWriting() {
    // Called when a document comes in and when a file does, so whichever arrives last starts the
    // writing. While a routine runs nothing is started, as its loop picks up the new document
    // itself.
    if (m_pending && m_currentSaveMetadata && !GetIsSaving())
        m_saving = m_hub.StartRoutine(WritePending());
}

Routine CloudSave::WritePending() {
    const auto self = shared_from_this();
    while (m_pending) {
        // Taken out before the commit is awaited, so that a document arriving meanwhile is found
        // by the next pass and not cleared along with this one.
        const PendingWrite write = *std::exchange(m_pending, std::nullopt);
        // Set for as long as this routine runs: StartWriting checks it, and Close stops the
        // routine before resetting it.
        SavedGame save = *m_currentSaveMetadata;
        save.m_playedTime = write.m_playedTime;
        save.m_description = GetDescription(true);
        std::optional<SavedGame> written;
        try {
            written = co_await Commit(save, write.m_document, std::nullopt);
        } catch (const std::exception& error) {
            // This write is lost, but the next save writes the whole document again.
            Log::Error("Error when serializing and commiting save file: {}", error.what());
            co_return;
        }
        // The next write builds on the version that the service has returned. After a failure the
        // old one stays, and the loop goes on with any newer document.
        if (written)
            m_currentSaveMetadata = written;
    }
}

// None when it fails. The save itself is unharmed, and its next write tries again.
Task<std::optional<SavedGame>> CloudSave::Commit(SavedGame save, SaveDocument document, std::optional<SavedGame> merged,
                                                 SavedGameStatus* status) {
    // Outside the try, so an error in serializing goes to the caller and is not taken for one of
    // the service.
    const std::string data = SerializeSave(document);
    try {
        SavedGame written = co_await m_hub.m_platform.m_savedGames.Commit(save, data, merged);
        Log::Info("OnSavedGameWritten status: {}", ToString(SavedGameStatus::SUCCESS));
        m_warnedStatus.reset();
        co_return written;
    } catch (const SavedGameError& error) {
        Log::Info("OnSavedGameWritten status: {}", ToString(error.GetStatus()));
        if (status)
            *status = error.GetStatus();
        // The file being followed can differ from the one being written, or be missing during a
        // load, so the message names both.
        const std::string current = m_currentSaveMetadata ? m_currentSaveMetadata->m_fileName : "";
        const std::string text = fmt::format("SaveGameManager:OnSavedGameWritten:Error:{}:FileName:{}:{}",
                                             ToString(error.GetStatus()), current, save.m_fileName);
        // A service that cannot be reached is to be expected now and then, and so is one that refuses a save too
        // large or one too many for it to keep: each is said once until a write gets through, or the failure changes.
        const bool isExpected = error.GetStatus() == SavedGameStatus::TIMEOUT_ERROR ||
                                error.GetStatus() == SavedGameStatus::BAD_INPUT_ERROR;
        // Reported each time, and m_warnedStatus is left alone, so a timeout, an unexpected error
        // and another timeout give one timeout warning.
        if (!isExpected) {
            Log::Write(LogLevel::ERROR, text);
            m_hub.m_progress.m_analytics.SendDesignEvent(text);
        } else if (std::exchange(m_warnedStatus, error.GetStatus()) != error.GetStatus()) {
            Log::Write(LogLevel::WARNING, text);
            m_hub.m_progress.m_analytics.SendDesignEvent(text);
        }
        co_return std::nullopt;
    }
}

std::string CloudSave::GetDescription(bool withName) const {
    std::string description =
        fmt::format("Glyph Tumble Level: {}", m_hub.m_progress.m_profile.GetPlayerEntry().m_level);
    // The name is added by the regular writes only, as both commits made during a load pass false.
    // At level 7 the text ends in "7", or in "7 Player1" with that name.
    if (const std::string name = m_hub.m_platform.m_gameServices.GetPlayerName(); withName && !GetIsBlank(name))
        description += ' ' + name;
    return description;
}

} // namespace glyph
