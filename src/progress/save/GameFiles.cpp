/*
 * Writes unfinished games to files in the data folder, one name for each game as worked out from
 * its metadata, its mode and your user id. SaveGame decides which games are kept at all.
 * GetHasSave can then ask merely whether a file exists, or load it and compare it with the
 * metadata, so the checked form costs a full read of the game.
 */
#include "progress/save/GameFiles.h"

#include "core/DataFolder.h"
#include "core/Log.h"
#include "core/Workers.h"
#include "rules/cards/State.h"
#include "rules/modes/GameCopies.h"

namespace glyph {
namespace {

// A file that cannot be read is treated as empty text, and callers must be ready for a null state.
std::shared_ptr<State> ReadGame(const DataFolder& folder, std::string_view fileName) {
    return LoadStateSoft(folder.ReadTextFile(fileName).value_or(""));
}

} // namespace

bool GameFiles::SaveGame(const State& state, const GameMetaData* metaData, bool isYourTurnShown) const {
    const std::string fileName = GetFileName(metaData, state.GetGameMode());
    // An empty name means that the game has no place to be saved. A co-op game is kept only while
    // your turn is shown.
    if (fileName.empty() || state.GetIsPuzzleMode() || state.GetIsSpectator(metaData) || state.GetIsGameEnding() ||
        (state.GetIsCoopMode() && !isYourTurnShown) || (metaData && metaData->GetIsMatchmade()))
        return false;
    try {
        // The expiry time is set on a copy, which leaves the game in play untouched.
        // GetIsSaveValid later compares that time with the metadata's.
        const auto copy = CloneState(state);
        if (metaData)
            copy->m_expiryTime = metaData->m_expiryTime;
        m_folder.WriteTextFile(fileName, UnwindAndGetState(*copy, true));
        return true;
    } catch (const std::exception& error) {
        Log::Error("SaveGame failed, error: {}", error.what());
        return false;
    }
}

bool GameFiles::GetHasSave(const GameMetaData* metaData, GameMode gameMode, bool checkIfFileIsValid) const {
    const std::string fileName = GetFileName(metaData, gameMode);
    if (GetIsPuzzleMode(gameMode) || !m_folder.GetDoesFileExist(fileName))
        return false;
    // While the partner moves or a result is awaited, there is no turn of yours to resume, so the
    // file does not count as valid.
    const bool isOutOfYourHands = metaData && (metaData->m_state == GameMetaDataState::THEIR_TURN ||
                                               metaData->m_state == GameMetaDataState::RESULT_WAITING);
    return !checkIfFileIsValid || (!isOutOfYourHands && GetIsSaveValid(fileName, metaData));
}

bool GameFiles::GetHasSave(std::string_view fileName, bool checkIfFileIsValid) const {
    // With no metadata to compare against, only loading and the version are checked.
    return m_folder.GetDoesFileExist(fileName) && (!checkIfFileIsValid || GetIsSaveValid(fileName, nullptr));
}

bool GameFiles::GetHasMultiplayerSave(std::string_view otherPlayerID, bool checkIfFileIsValid) const {
    return GetHasSave(GetMultiplayerSaveFileName(otherPlayerID), checkIfFileIsValid);
}

bool GameFiles::GetIsSaveValid(std::string_view fileName, const GameMetaData* metaData) const {
    const auto state = LoadStateFromPath(fileName);
    if (!state || state->m_gameApiVersion != GAME_API_VERSION)
        return false;
    if (!metaData || !state->GetIsCoopMode())
        return true;
    // The loaded game has to be told who you are before it can answer the questions below.
    state->Reinitialize(m_you, nullptr);
    Log::Info("GetIsSaveValid expiry time, metaData: {}, {}", metaData->m_expiryTime.value_or(""),
              state->m_expiryTime.value_or(""));
    // The file must match the game's present state: one saved with 5 turns remaining is out of
    // date once the metadata says 4.
    return state->GetTurnsRemaining() == metaData->m_turnsRemaining && !state->GetIsSpectator(metaData) &&
           state->m_expiryTime == metaData->m_expiryTime;
}

std::shared_ptr<State> GameFiles::LoadStateFromPath(std::string_view fileName) const {
    return ReadGame(m_folder, fileName);
}

Future<std::shared_ptr<State>> GameFiles::LoadStateFromPathAsync(std::string fileName) const {
    // The task takes its own copy of the folder and the name, so it does not depend on this object
    // still being there when it runs.
    return Workers::Run([folder = m_folder, fileName = std::move(fileName)] { return ReadGame(folder, fileName); });
}

void GameFiles::ClearSave(const GameMetaData* metaData, GameMode gameMode) const {
    m_folder.DeleteFile(GetFileName(metaData, gameMode));
}

void GameFiles::ClearMultiplayerSave(std::string_view playerID) const {
    m_folder.DeleteFile(GetMultiplayerSaveFileName(playerID));
}

std::string GameFiles::GetFileName(const GameMetaData* metaData, GameMode gameMode) const {
    return GetSaveFileName(metaData, gameMode, m_you.m_playerEntry.m_userID);
}

} // namespace glyph
