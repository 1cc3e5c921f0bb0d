// The device's copy of the games list, which lets the server leave out whatever has not changed.
#pragma once

#include "core/Json.h"
#include "rules/records/GameMetaData.h"

namespace glyph {

class PlayerPrefs;

struct GamesList {
    std::vector<GameMetaData> m_games;
    // The finished matchmade games whose partners have asked to be friends.
    std::vector<GameMetaData> m_friendRequests;
};

class GamesListCache {
public:
    explicit GamesListCache(PlayerPrefs& prefs) : m_prefs(prefs) {}

    // To send with a request.
    std::string GetFeedHash() const;
    // Each cached game's hash by its id, for the server to leave out those that stand. None before the first list.
    std::optional<Json> GetGameHashes() const;
    bool GetHasGames() const;
    bool GetHasGame(std::string_view gameKey) const;

    // The next answer is taken whole.
    void MarkStale();
    // Forgets every game, as when the list was another player's.
    void Clear();

    // Completes the server's answer from the cache, and caches the result. None when the answer lists no games, not
    // even an empty array of them. An entry that cannot be read is logged and left out.
    std::optional<GamesList> TakeAnswer(const Json& answer);
    // The answer's games alone, with nothing cached. None when it lists no games, not even an empty array of them.
    static std::optional<GamesList> ReadAnswer(const Json& answer) {
        return ReadList(answer, answer["gameIds"].GetIsArray() ? answer["gameIds"].AsArray() : Json::Array());
    }
    // The list as the server last gave it, for a player whom the server cannot reach yet. None before the first.
    std::optional<GamesList> GetCachedList() const;

private:
    Json Read(std::string_view key) const;
    void AddUnchangedGames(const Json& answer, Json::Array& entries) const;
    void StoreGames(const Json::Array& entries);
    static std::optional<GamesList> ReadList(const Json& document, const Json::Array& entries);

    PlayerPrefs& m_prefs;
};

} // namespace glyph
