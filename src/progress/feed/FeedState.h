// What the home feed remembers: which rows were shown, which entries and tutorials were completed, and a few flags.
#pragma once

#include "progress/save/SaveGameManager.h"

namespace glyph {

// The two arrays of ids.
constexpr std::string_view COMPLETED_ENTRY = "Completed";
constexpr std::string_view SPAWNED_ENTRY = "Spawned";

// A co-op game's row is named after the partner, whose id a log or a file sent for help leaves out: the text with
// each such row's id withheld.
std::string WithheldRowsForLog(std::string_view text);

class FeedState {
public:
    explicit FeedState(SaveGameManager& save);

    // Saves, unless the array already holds the id.
    void AddArrayValue(std::string_view path, std::string_view id);
    bool GetHasArrayValue(std::string_view path, std::string_view id);

    bool GetHasCompletedTutorial() { return GetHasArrayValue(COMPLETED_ENTRY, "1_TutorialData"); }

    // Not stored until the next Save.
    void SetValue(std::string_view key, Json value) { GetDocument().Set(key, std::move(value)); }
    bool ContainsKey(std::string_view key) { return GetDocument().Find(key) != nullptr; }
    // The member in whatever kind it has; null when it is missing.
    const Json& GetValue(std::string_view key) { return GetDocument()[key]; }
    // A flag counts as 1 or 0.
    int GetValue(std::string_view key, int defaultValue);

    void Save();
    void ResetProgress();

    // Remembers the row or tutorial that starts a game, for SetCompletedValue to add to an array when the game ends.
    void SetCurrentEntry(std::string id) { m_currentEntryID = std::move(id); }
    void SetCompletedValue(std::string_view path);

private:
    Json& GetDocument();

    SaveGameManager& m_save;
    Connection m_saveReplaced;
    std::optional<Json> m_feedSaveData;
    std::string m_currentEntryID;
};

} // namespace glyph
