/*
 * Keeps the feed's progress as one JSON document that is read from the save on first use and
 * written back whole by Save. GetDocument loads it and falls back to an empty object, so callers
 * have something to write to. When another save is installed the held copy is dropped, and the
 * next access reads that save instead.
 */
#include "progress/feed/FeedState.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

#include <cctype>

namespace glyph {

std::string WithheldRowsForLog(std::string_view text) {
    static constexpr std::string_view ROW = "Multiplayer_";
    const auto isIdCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; };
    std::string withheld;
    for (size_t start = 0;;) {
        const size_t row = text.find(ROW, start);
        // When no row is left, row is npos and the huge count makes substr take the rest. A row
        // such as Multiplayer_ab-1 keeps its prefix, and ab-1 gives way to Log::WITHHELD.
        withheld.append(text.substr(start, row - start));
        if (row == std::string_view::npos)
            return withheld;
        size_t end = row + ROW.size();
        while (end < text.size() && isIdCharacter(text[end]))
            ++end;
        withheld.append(ROW).append(end > row + ROW.size() ? Log::WITHHELD : "");
        start = end;
    }
}

FeedState::FeedState(SaveGameManager& save)
    : m_save(save), m_saveReplaced(save.m_onSaveReplaced.Connect([this](SaveReplacement) { m_feedSaveData.reset(); })) {
}

Json& FeedState::GetDocument() {
    if (!m_feedSaveData) {
        m_feedSaveData = LoadRecord<Json>(m_save, FEED_STATE);
        // What was begun before the document was read cannot be told apart from what another save began.
        m_currentEntryID.clear();
    }
    if (!m_feedSaveData || !m_feedSaveData->GetIsObject())
        m_feedSaveData = Json::Object();
    return *m_feedSaveData;
}

void FeedState::AddArrayValue(std::string_view path, std::string_view id) {
    if (GetHasArrayValue(path, id))
        return;
    // The array is copied because GetValue gives read-only access; anything else at the path is
    // replaced by a new list.
    Json::Array ids = GetValue(path).GetIsArray() ? GetValue(path).AsArray() : Json::Array();
    ids.emplace_back(id);
    SetValue(path, std::move(ids));
    Save();
}

bool FeedState::GetHasArrayValue(std::string_view path, std::string_view id) {
    const Json& ids = GetValue(path);
    return ids.GetIsArray() && std::ranges::count(ids.AsArray(), Json(id)) > 0;
}

int FeedState::GetValue(std::string_view key, int defaultValue) {
    const Json& value = GetValue(key);
    if (value.GetIsBool())
        return value.AsBool() ? 1 : 0;
    // Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
    return value.GetIsNumber() ? RoundToInt(std::trunc(value.AsDouble())) : defaultValue;
}

void FeedState::Save() {
    Log::Info("Saving json: {}", WithheldRowsForLog(GetDocument().Write()));
    StoreRecord(m_save, FEED_STATE, GetDocument());
    m_save.Save();
}

void FeedState::ResetProgress() {
    // If the document stayed in memory, the next Save would write the old progress back.
    m_feedSaveData.reset();
    m_save.DeleteKey("Collectables");
    m_save.DeleteKey(FEED_STATE);
    m_save.Save();
}

void FeedState::SetCompletedValue(std::string_view path) {
    // The id is moved out before the call, since loading the document clears m_currentEntryID. It
    // also means that one entry is not completed twice.
    if (!m_currentEntryID.empty())
        AddArrayValue(path, std::exchange(m_currentEntryID, {}));
}

} // namespace glyph
