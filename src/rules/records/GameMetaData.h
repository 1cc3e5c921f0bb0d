// The envelope of a game: its seats, its score and whose turn it is, as the server and the games list know it.
#pragma once

#include "rules/records/PlayerEntry.h"

namespace glyph {

class DateTime;

// Stamped on games and envelopes, so that an older client knows what it cannot play.
constexpr int GAME_API_VERSION = 51;

NAMED_ENUM(GameMetaDataState, EMPTY_GAME, NEW_GAME, YOUR_TURN, THEIR_TURN, RESULT_WAITING, ENDED_GAME, MATCHMAKING,
           ABANDONED);

// Whatever depends on who is asking takes the local user's id, `yourID`, or their profile, `you`.
struct GameMetaData {
    // None is a seat that still waits for a player.
    using Seat = std::optional<PlayerEntry>;

    static void Describe(RecordTable<GameMetaData>& table);

    void AddPlayer(Seat player, std::string_view yourID);
    // Notes that you are joining an empty seat. Update fills it.
    void SetPlayer(const PlayerEntry& player, int index, std::string_view yourID);

    // Of exactly two seats, yours is the second unless it is the first. Otherwise -1 when you have none.
    int GetPlayerIndex(std::string_view yourID) const;
    // The seat of that player, or the first empty one for null; -1 when there is none.
    int GetPlayerIndex(const PlayerEntry* player) const;
    int GetOtherPlayerIndex(std::string_view yourID) const;
    // Both give null for a missing or empty seat.
    const PlayerEntry* GetOtherPlayer(std::string_view yourID) const;
    const PlayerEntry* GetYourPlayer(std::string_view yourID) const;

    bool GetIsMatchmade() const;
    // The same on both players' devices. Empty when nobody is seated.
    std::string GetGameKey() const;
    bool GetIsGameExpired(DateTime now) const;

    // Takes over how the game stands after a turn.
    void Update(int64_t score, int turnsRemaining, int activePlayerIndex, const PlayerEntry& you);
    // Puts your current profile in your seat.
    void Update(const PlayerEntry& you);

    std::vector<Seat> m_players;
    int64_t m_currentScore = 0;
    int64_t m_highScore = 0;
    int m_activePlayerIndex = 0;
    GameMetaDataState m_state = GameMetaDataState::EMPTY_GAME;
    int m_turnsRemaining = 10;
    int m_gameApiVersion = 0;
    std::optional<std::string> m_matchmadeID;
    std::optional<std::string> m_expiryTime;

    // Not saved.
    bool m_justJoinedGame = false;
};

// The key of two friends' game, the same on both their devices and on the server: the ids in order.
std::string GetFriendsGameKey(std::string_view oneID, std::string_view otherID);

// The file of an unfinished game. Empty when it has none: a co-op game needs a partner, and an id that is fit for a
// file name. The metadata may be null.
std::string GetSaveFileName(const GameMetaData* gameMetaData, GameMode gameMode, std::string_view yourID);
std::string GetMultiplayerSaveFileName(std::string_view otherPlayerID);

} // namespace glyph
