// A whole save, the keys that are no part of one, and the bytes that it travels to the cloud as.
#pragma once

#include "core/KeyValues.h"

#include <optional>

namespace glyph {

using SaveDocument = KeyValues;

// Such a key is never merged or uploaded: it is one device's cache.
bool GetShouldIgnoreSaveKey(std::string_view key);
SaveDocument GetCleanedSaveData(const SaveDocument& document);
// Removes the ignored keys that have fixed names, and leaves the daily challenges' records.
void DeleteIgnoredData(SaveDocument& document);

// Reads the binary form. None, with a warning, unless it is whole and holds an object.
std::optional<SaveDocument> DeserializeJSON(std::string_view bytes);

// The cloud blob is the binary form, gzipped. Reading also takes it plain, and takes no bytes as a first save.
std::string SerializeSave(const SaveDocument& document);
std::optional<SaveDocument> DeserializeSave(std::string_view bytes);

} // namespace glyph
