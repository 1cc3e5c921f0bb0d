#include "progress/feed/FeedState.h"

#include "core/Log.h"
#include "core/Numbers.h"
#include "progress/save/SaveKeys.h"
#include "progress/save/SaveRecords.h"

namespace glyph {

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
    return value.GetIsNumber() ? RoundToInt(std::trunc(value.AsDouble())) : defaultValue;
}

void FeedState::Save() {
    Log::Info("Saving json: {}", GetDocument().Write());
    StoreRecord(m_save, FEED_STATE, GetDocument());
    m_save.Save();
}

void FeedState::ResetProgress() {
    m_feedSaveData.reset();
    m_save.DeleteKey("Collectables");
    m_save.DeleteKey(FEED_STATE);
    m_save.Save();
}

void FeedState::SetCompletedValue(std::string_view path) {
    if (!m_currentEntryID.empty())
        AddArrayValue(path, std::exchange(m_currentEntryID, {}));
}

} // namespace glyph
