/*
 * Maps the fields of the feed's JSON to structs and looks entries up by name. Get loads the table
 * once, and the rows then keep pointers into it. Pictures are referred to by name and resolved
 * when a row shows them, so a wrong name surfaces there and not at loading.
 */
#include "ui/feed/FeedData.h"

#include "core/Record.h"
#include "progress/feed/FeedState.h"

namespace glyph {

void ImageData::Describe(RecordTable<ImageData>& table) {
    table.Field("name", &ImageData::m_name)
        .Field("icon", &ImageData::m_icon)
        .Field("ground", &ImageData::m_parentColour)
        .Field("angle", &ImageData::m_angle);
}

void FeedConditions::Describe(RecordTable<FeedConditions>& table) {
    table.Field("key", &FeedConditions::m_key).Field("value", &FeedConditions::m_value);
}

void FeedData::Describe(RecordTable<FeedData>& table) {
    table.Field("name", &FeedData::m_name)
        .Field("title", &FeedData::m_title)
        .Field("description", &FeedData::m_description)
        .Field("icon", &FeedData::m_iconData)
        .Field("image", &FeedData::m_image)
        .Field("priority", &FeedData::m_initialPriority)
        .Field("type", &FeedData::m_feedType)
        .Field("conditions", &FeedData::m_conditions)
        .Field("screen", &FeedData::m_screenToDisplay)
        .Field("hideOtherScreens", &FeedData::m_hideOtherScreens)
        .Field("url", &FeedData::m_url)
        .Field("puzzle", &FeedData::m_puzzleRef)
        .Field("gameMode", &FeedData::m_gameMode);
}

// With no conditions the entry is unlocked. The bound is inclusive: a condition of 3 passes at 3
// and fails at 2.
bool FeedData::GetIsUnlocked(FeedState& state) const {
    return std::ranges::all_of(m_conditions, [&](const FeedConditions& condition) {
        return state.GetValue(condition.m_key, 0) >= condition.m_value;
    });
}

void FeedObjects::Describe(RecordTable<FeedObjects>& table) {
    table.Field("pictures", &FeedObjects::m_pictures)
        .Field("progression", &FeedObjects::m_progression)
        .Field("singleplayer", &FeedObjects::m_singleplayer)
        .Field("entries", &FeedObjects::m_entries);
}

const FeedObjects& FeedObjects::Get() {
    // A static local is built on the first call and lives until the program exits, so pointers to
    // its elements stay good.
    static const auto objects = LoadTable<FeedObjects>("config/feed.json");
    return objects;
}

const ImageData* FeedObjects::GetDataFromName(std::string_view name) const {
    const auto found = std::ranges::find(m_pictures, name, &ImageData::m_name);
    return found != m_pictures.end() ? &*found : nullptr;
}

const FeedData& FeedObjects::GetEntry(std::string_view name) const {
    // A missing name makes find return the end, so with five entries the index is 5 and at()
    // throws.
    return m_entries.at(std::ranges::find(m_entries, name, &FeedData::m_name) - m_entries.begin());
}

} // namespace glyph
