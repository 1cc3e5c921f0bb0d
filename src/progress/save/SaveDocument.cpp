/*
 * Decides which keys stay out of a save, and turns a save into cloud bytes and back. SerializeSave
 * cleans, encodes and compresses; DeserializeSave undoes the last two steps. Writing logs a
 * failure and throws it on, while reading logs it and returns none.
 */
#include "progress/save/SaveDocument.h"

#include "core/Gzip.h"
#include "core/JsonBinary.h"
#include "core/Log.h"
#include "progress/save/SaveKeys.h"
#include "rules/records/DailyChallengeID.h"

namespace glyph {
namespace {

constexpr std::string_view IGNORE_KEYS[] = {
    "LastGoogleUpdate", "ScreenManager",     "Screenmanager",          CURRENT_FILE_KEY,      FEED_DATA_KEY,
    FEED_HASH_KEY,      GAME_HASHES_KEY,     GAME_HASHES_KEY_TO_SEND,  OTHER_HIGH_SCORES_KEY, PUSH_TOKEN_KEY,
    LAST_CHALLENGE_KEY, LAST_CHALLENGE_DATA, INITIALIZE_NOTIFICATIONS, LINKING_FAILURE_KEY};

// The rewarded-video ad network keeps its own preferences under these, which belong to the device.
constexpr std::string_view IGNORE_PREFIXES[] = {"RV_CappingManager", "com.supersonic."};

} // namespace

bool GetShouldIgnoreSaveKey(std::string_view key) {
    // The fixed names must match whole and in case, which is why two spellings of one name are
    // listed. The prefixes match any key that starts with them.
    return std::ranges::count(IGNORE_KEYS, key) > 0 ||
           std::ranges::any_of(IGNORE_PREFIXES, [&](std::string_view prefix) { return key.starts_with(prefix); }) ||
           GetIsDailyChallengeID(key);
}

SaveDocument GetCleanedSaveData(const SaveDocument& document) {
    SaveDocument cleaned;
    for (const auto& [key, value] : document.GetDocument().AsObject()) {
        if (!GetShouldIgnoreSaveKey(key))
            cleaned.Set(key, value);
    }
    return cleaned;
}

// Works in place and by exact name, so keys that are ignored for their prefix stay as well.
void DeleteIgnoredData(SaveDocument& document) {
    for (const std::string_view key : IGNORE_KEYS)
        document.DeleteKey(key);
}

std::optional<SaveDocument> DeserializeJSON(std::string_view bytes) {
    try {
        return SaveDocument(ReadBinaryJson(bytes));
    } catch (const JsonError& error) {
        Log::Warning("Failed to deserialize JSON: {}", error.what());
        return std::nullopt;
    }
}

std::string SerializeSave(const SaveDocument& document) {
    try {
        return Compress(WriteBinaryJson(GetCleanedSaveData(document).GetDocument()));
    } catch (const std::exception& error) {
        Log::Error("Failed to serialize save: {}", error.what());
        throw;
    }
}

std::optional<SaveDocument> DeserializeSave(std::string_view bytes) {
    // An empty document rather than none lets the caller tell a player with nothing stored from a
    // save that cannot be read.
    if (bytes.empty()) {
        Log::Warning("DeserializeSave() data is empty");
        return SaveDocument();
    }
    try {
        // DeserializeJSON handles its own JsonError, so only a failed decompression is left to
        // catch here.
        return GetIsGZip(bytes) ? DeserializeJSON(Decompress(bytes)) : DeserializeJSON(bytes);
    } catch (const GzipError& error) {
        Log::Warning("Failed to decompress the save: {}", error.what());
        return std::nullopt;
    }
}

} // namespace glyph
