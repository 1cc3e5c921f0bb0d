// The files that unfinished games wait in: one for each single-player mode, and one for each co-op partner.
#pragma once

#include "core/Future.h"
#include "rules/modes/GameLoadingData.h"

#include <string_view>

namespace glyph {

class DataFolder;

// Nothing here throws: a failure is logged. Metadata may always be null.
class GameFiles {
public:
    GameFiles(const DataFolder& folder, LocalUser you) : m_folder(folder), m_you(std::move(you)) {}

    // Writes nothing for a puzzle, a matchmade game, a game that is ending or that you only watch, or a co-op game
    // while the board shows the partner's turn. Returns whether it wrote. The game itself is not changed.
    bool SaveGame(const State& state, const GameMetaData* metaData, bool isYourTurnShown) const;

    bool GetHasSave(const GameMetaData* metaData, GameMode gameMode, bool checkIfFileIsValid) const;
    bool GetHasSave(std::string_view fileName, bool checkIfFileIsValid) const;
    bool GetHasMultiplayerSave(std::string_view otherPlayerID, bool checkIfFileIsValid) const;
    // Whether this version wrote it and, in co-op, whether it is of the turn that the server is waiting for.
    bool GetIsSaveValid(std::string_view fileName, const GameMetaData* metaData) const;

    // Null when there is no readable game in the file.
    std::shared_ptr<State> LoadStateFromPath(std::string_view fileName) const;
    Future<std::shared_ptr<State>> LoadStateFromPathAsync(std::string fileName) const;

    void ClearSave(const GameMetaData* metaData, GameMode gameMode) const;
    void ClearMultiplayerSave(std::string_view playerID) const;

    // Empty for a game that has no file.
    std::string GetFileName(const GameMetaData* metaData, GameMode gameMode) const;

private:
    const DataFolder& m_folder;
    LocalUser m_you;
};

} // namespace glyph
