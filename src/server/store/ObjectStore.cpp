/*
 * Keeps one object for each game and viewer in the database, and finds it again by bucket and
 * secret name. Put writes the row and then reads back the name that stands; Get checks the shape
 * of a path before it asks the database.
 */
#include "server/store/ObjectStore.h"

#include "core/Secrets.h"
#include "rules/records/ServerRecords.h"

namespace glyph {
namespace {

constexpr size_t NAME_BYTES = 16;

std::string GetBucket(bool isReplay) {
    return GetBucketName(isReplay ? REPLAY_BUCKET : GAME_BUCKET, Environment::PROD);
}

// A name is 16 bytes written as 32 small hexadecimal digits; capitals are refused.
bool GetIsName(std::string_view name) {
    return name.size() == 2 * NAME_BYTES && std::ranges::all_of(name, [](char letter) {
               return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'f');
           });
}

} // namespace

std::string ObjectStore::Put(Database& database, std::string_view game, std::string_view viewerID, bool isReplay,
                             std::string_view data) {
    // When bucket and data are unchanged, the WHERE skips the update, and the secret just made is
    // dropped. The name must therefore be read back below, not taken from the one passed in.
    database.Run("INSERT INTO objects VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT (game, viewer) DO UPDATE "
                 "SET bucket = ?3, name = ?4, data = ?5 WHERE bucket != ?3 OR data != ?5",
                 game, viewerID, GetBucket(isReplay), MakeSecret(NAME_BYTES), data);
    const std::string name =
        database.Find("SELECT name FROM objects WHERE game = ? AND viewer = ?", game, viewerID).value()[0].AsString();
    return isReplay ? std::string(REPLAY_MARK) + name : name;
}

void ObjectStore::DeleteAll(Database& database, std::string_view game) {
    database.Run("DELETE FROM objects WHERE game = ?", game);
}

void ObjectStore::DeleteAllBut(Database& database, std::string_view game, const std::array<std::string, 3>& viewerIDs) {
    database.Run("DELETE FROM objects WHERE game = ? AND viewer NOT IN (?, ?, ?)", game, viewerIDs[0], viewerIDs[1],
                 viewerIDs[2]);
}

std::optional<std::string> ObjectStore::Get(Database& database, std::string_view path) {
    const size_t slash = path.find('/');
    if (slash == path.npos)
        return std::nullopt;
    // The split is at the first slash, so a second one falls into the name and fails the check.
    const std::string_view bucket = path.substr(0, slash), name = path.substr(slash + 1);
    if (!GetIsName(name) || (bucket != GetBucket(false) && bucket != GetBucket(true)))
        return std::nullopt;
    const auto row = database.Find("SELECT data FROM objects WHERE bucket = ? AND name = ?", bucket, name);
    return row ? std::optional((*row)[0].AsString()) : std::nullopt;
}

} // namespace glyph
