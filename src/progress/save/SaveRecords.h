// Records in the save store, where each is kept as its JSON text.
#pragma once

#include "core/Record.h"
#include "core/TextFunctions.h"
#include "progress/save/SaveGameManager.h"

namespace glyph {

// None when the key is missing or its text cannot be read. The caller will write a new record over a damaged one, so a
// copy of that is kept.
template <class T>
std::optional<T> LoadRecord(const SaveGameManager& save, std::string_view key) {
    const std::string text = save.GetString(key);
    auto record = DeserializeObject<T>(text, key);
    if (!record && !GetIsBlank(text))
        save.KeepDamagedCopy(key);
    return record;
}

template <class T>
void StoreRecord(SaveGameManager& save, std::string_view key, const T& record) {
    save.SetString(key, ToJson(record));
}

} // namespace glyph
