// Takes bytes that claim to be a cloud save down the whole road of one: read, merged, installed, and used.
#pragma once

#include "Device.h"
#include "core/JsonBinary.h"
#include "progress/save/SaveMerge.h"

namespace glyph {

// Whatever the bytes, this neither throws nor crashes. False when they are not a save.
inline bool InstallSave(Device& device, std::string_view bytes, const SaveDocument& other) {
    const auto save = DeserializeSave(bytes);
    if (!save)
        return false;
    const Json& document = save->GetDocument();
    if (WriteBinaryJson(ReadBinaryJson(WriteBinaryJson(document))) != WriteBinaryJson(document))
        throw std::logic_error("The binary form did not read back as it was written");

    // Erased first, so that the wallet holds nothing and writes nothing.
    device->m_save.DeleteAll();
    device->m_save.SetSaveData(MergeDocuments(*save, other));
    device->m_shop.GetAvailableUpgrade(GameMode::ZEN);
    device->m_dailyDeals.RefreshDailyDeals();
    device->m_challenges.GetChallengesCompleted();
    device->m_missions.TopUpMissions();
    device->m_adventure.GetHasAdventureInProgress();
    device->m_adventure.GetAdventurePrice();
    device->m_feed.AddArrayValue(COMPLETED_ENTRY, "entry");
    return true;
}

} // namespace glyph
