/*
 * Merges the server's answers with a copy held in four preferences: the feed's hash, its document,
 * each game's entry by id and each game's hash by id. The hashes tell the server what is held;
 * TakeAnswer then fills in what an answer leaves out, stores the result and reads it into
 * GameMetaData records. The first two preferences describe the whole list and the last two its
 * single games, so a new list is written to all four.
 */
#include "progress/feed/GamesListCache.h"

#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "core/Record.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

Json::Array GetElements(const Json& value) {
    return value.GetIsArray() ? value.AsArray() : Json::Array();
}

void AddGame(std::vector<GameMetaData>& games, const Json& metaData) {
    if (metaData.GetIsObject())
        Log::Guard("Reading a listed game", [&] { games.push_back(FromJsonValue<GameMetaData>(metaData)); });
}

} // namespace

std::string GamesListCache::GetFeedHash() const {
    return m_prefs.GetString(FEED_HASH_KEY);
}

// Once an answer without games has been stored, this gives an empty object rather than none.
// GetHasGames is false in both cases.
std::optional<Json> GamesListCache::GetGameHashes() const {
    return m_prefs.HasKey(GAME_HASHES_KEY_TO_SEND) ? std::optional(Read(GAME_HASHES_KEY_TO_SEND)) : std::nullopt;
}

bool GamesListCache::GetHasGames() const {
    const Json hashes = Read(GAME_HASHES_KEY_TO_SEND);
    return hashes.GetIsObject() && !hashes.AsObject().empty();
}

bool GamesListCache::GetHasGame(std::string_view gameKey) const {
    return Read(GAME_HASHES_KEY).Find(gameKey) != nullptr;
}

// Only the feed's hash goes. The document stays for GetCachedList, and the stored games can still
// complete an answer that leaves them out.
void GamesListCache::MarkStale() {
    m_prefs.DeleteKey(FEED_HASH_KEY);
    m_prefs.Save();
}

void GamesListCache::Clear() {
    for (const std::string_view key : {FEED_HASH_KEY, FEED_DATA_KEY, GAME_HASHES_KEY, GAME_HASHES_KEY_TO_SEND})
        m_prefs.DeleteKey(key);
}

std::optional<GamesList> GamesListCache::TakeAnswer(const Json& answer) {
    const Json& hash = answer["feedHash"];
    // After MarkStale the document is still there without its hash, so a missing hash must not
    // count as a match.
    const bool isCached = !GetFeedHash().empty() && hash == Json(GetFeedHash()) && m_prefs.HasKey(FEED_DATA_KEY);
    Json document = isCached ? Read(FEED_DATA_KEY) : answer;

    Json::Array entries = GetElements(document["gameIds"]);
    // This has to come before StoreGames, which replaces the stored entries that are looked up
    // here.
    AddUnchangedGames(answer, entries);
    StoreGames(entries);
    if (!isCached) {
        // With the games that were left out, since the hash stands for the whole list.
        if (document["gameIds"].GetIsArray())
            document.Set("gameIds", entries);
        m_prefs.SetString(FEED_DATA_KEY, document.Write());
        m_prefs.SetString(FEED_HASH_KEY, hash.GetIsString() ? hash.AsString() : "");
    }
    m_prefs.Save();
    return ReadList(document, entries);
}

// Nothing needs merging here, because TakeAnswer writes the document with the left-out games
// already in it.
std::optional<GamesList> GamesListCache::GetCachedList() const {
    const Json document = Read(FEED_DATA_KEY);
    return ReadList(document, GetElements(document["gameIds"]));
}

std::optional<GamesList> GamesListCache::ReadList(const Json& document, const Json::Array& entries) {
    if (!document["gameIds"].GetIsArray())
        return std::nullopt;
    GamesList list;
    for (const Json& entry : entries)
        AddGame(list.m_games, entry["gameMetaData"]);
    for (const Json& request : GetElements(document["friendRequests"]))
        AddGame(list.m_friendRequests, request);
    return list;
}

Json GamesListCache::Read(std::string_view key) const {
    return DeserializeObject<Json>(m_prefs.GetString(key)).value_or(Json());
}

void GamesListCache::AddUnchangedGames(const Json& answer, Json::Array& entries) const {
    if (!answer["gameHashes"].GetIsObject())
        return;
    const Json stored = Read(GAME_HASHES_KEY);
    for (const auto& [gameID, hash] : answer["gameHashes"].AsObject()) {
        const Json id(gameID);
        const bool isListed = std::ranges::any_of(entries, [&](const Json& entry) { return entry["gameID"] == id; });
        // With a stored at hash 1 and b at hash 2, an answer that lists neither but gives a as 1
        // and b as 3 gets a back from the store. The stored b is out of date and stays out. A game
        // that is already listed is not added twice.
        if (const Json* entry = stored.Find(gameID); entry && !isListed && (*entry)["hash"] == hash)
            entries.push_back(*entry);
    }
}

void GamesListCache::StoreGames(const Json::Array& entries) {
    Json games = Json::Object();
    Json hashes = Json::Object();
    for (const Json& entry : entries) {
        if (const Json& id = entry["gameID"]; id.GetIsString()) {
            games.Set(id.AsString(), entry);
            hashes.Set(id.AsString(), entry["hash"]);
        }
    }
    m_prefs.SetString(GAME_HASHES_KEY, games.Write());
    m_prefs.SetString(GAME_HASHES_KEY_TO_SEND, hashes.Write());
}

} // namespace glyph
