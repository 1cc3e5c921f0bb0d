// The platform's cloud storage for saves. Two devices that write the same save apart each leave a version of it, and
// the next to open it is told of the conflict.
#pragma once

#include "core/DateTime.h"
#include "core/Routine.h"

#include <functional>

namespace glyph {

NAMED_ENUM(SavedGameStatus, SUCCESS, TIMEOUT_ERROR, INTERNAL_ERROR, AUTHENTICATION_ERROR, BAD_INPUT_ERROR);

class SavedGameError : public std::runtime_error {
public:
    explicit SavedGameError(SavedGameStatus status) : std::runtime_error(ToString(status)), m_status(status) {}

    SavedGameStatus GetStatus() const { return m_status; }

private:
    SavedGameStatus m_status;
};

// One version of a save.
struct SavedGame {
    std::string m_fileName;
    std::string m_description;
    TimeSpan m_playedTime{};
    DateTime m_lastModified;
    // 0 for a save that has never been written.
    int64_t m_version = 0;
};

// The screen on which the player chooses among their saves. It offers itself as Service<SavePicker>.
class SavePicker {
public:
    // With none when the player closes the screen.
    using Callback = std::function<void(std::optional<SavedGame>)>;

    virtual ~SavePicker() = default;

    virtual void PickSave(std::string_view title, std::vector<SavedGame> saves, Callback onPicked) = 0;
};

// Every task throws SavedGameError when it fails.
class SavedGames {
public:
    struct Opened {
        SavedGame m_original;
        // The other side of a conflict.
        std::optional<SavedGame> m_unmerged;
    };

    virtual ~SavedGames() = default;

    // The latest version of each.
    virtual Task<std::vector<SavedGame>> FetchAll() = 0;
    // A save that does not exist opens empty.
    virtual Task<Opened> Open(std::string fileName) = 0;
    virtual Task<std::string> Read(SavedGame save) = 0;
    // Writes a new version, with that description and played time, in place of the one given and of the one that was
    // merged into it. Any other version stays, so nothing is lost that the writer has not seen.
    virtual Task<SavedGame> Commit(SavedGame save, std::string data, std::optional<SavedGame> merged) = 0;
};

} // namespace glyph
