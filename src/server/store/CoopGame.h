// The table at which two players play one game after another. Friends' is keyed by their ids, and strangers' by a
// matchmade id.
#pragma once

#include "rules/records/GameMetaData.h"
#include "server/Request.h"

#include <array>
#include <functional>

namespace glyph {

// Of the games that wait for a partner, how many of the newest that one address's accounts began come first: they are
// offered to strangers with those of other addresses, and before the rest of its own. None of them does while as many
// of the latest few dozen games that partners took were its own. A household's players have a few waiting each; an
// address's throw-away accounts, however many games they begin, would otherwise fill every seat that is offered.
constexpr int WAITING_GAMES_FIRST_FROM_ADDRESS = 4;

struct CoopGame {
    static void Describe(RecordTable<CoopGame>& table);

    static CoopGame BetweenFriends(std::string_view oneID, std::string_view otherID);
    static std::optional<CoopGame> Find(Database& database, std::string_view key);
    // Every one in which the user has a seat, the oldest first.
    static std::vector<CoopGame> FindAllOf(Database& database, std::string_view userID);
    // Those whose empty second seat has been offered to the user.
    static std::vector<CoopGame> FindOfferedTo(Database& database, std::string_view userID);
    // Of those that wait for a partner, those that others began: the newest few of each address, the newest first,
    // and then the rest, the newest first. However many wait, no more than the count are read, after skipping so many.
    static std::vector<CoopGame> FindLatestWaiting(Database& database, std::string_view exceptUserID, int count,
                                                   int skipped = 0);
    // Those whose empty seat has been offered to an account that the same address made as this one's.
    static std::vector<CoopGame> FindOfferedFrom(Database& database, std::string_view userID);
    // Those that the user began and that wait for a partner, the oldest first.
    static std::vector<CoopGame> FindWaitingOf(Database& database, std::string_view userID);
    // The one that a client's metadata names. Refuses unless the caller has a seat in it, or is matched to one.
    static CoopGame Open(Request& request, const GameMetaData& metaData);
    // The metadata of the game that the request is about, as its "gameMetaData".
    static GameMetaData ReadMetaData(const Request& request);

    // -1 for none.
    int GetSeat(std::string_view userID) const;
    const std::string& GetPartnerID(std::string_view userID) const { return m_seats.at(1 - GetSeat(userID)); }
    bool GetIsExpired(DateTime now) const;
    bool GetIsRunning(DateTime now) const { return m_turnsRemaining > 0 && !GetIsExpired(now); }
    // The link that opens it on the device of the sender's partner.
    std::string GetLink(std::string_view senderID) const;

    // Both as the caller sees it: a result that they have yet to watch comes before any game begun since.
    GameMetaData GetMetaData(Request& request) const;
    // The same, with each seated player as the reader gives them.
    using SeatReader = std::function<PlayerEntry(const std::string& userID)>;
    GameMetaData GetMetaData(Request& request, const SeatReader& readSeat) const;
    // "gameMetaData", "gameUrl", where the document is kept for the caller, and, for a seat that is only held,
    // "lockTime".
    Json GetReply(Request& request) const;

    void Store(Database& database) const;
    // With no viewer it is the running game. Its bytes are the caller's, who sent it, until it is replaced or deleted.
    void StoreDocument(Request& request, std::string_view viewerID, std::string_view document) const;
    void DeleteDocument(Database& database, std::string_view viewerID) const;
    void Delete(Database& database) const;

    std::string m_key;
    bool m_isMatchmade = false;
    // They never change places. The second is empty while a matchmade game waits for its partner's first turn.
    std::array<std::string, 2> m_seats;
    // Who has been offered that empty seat, and until when nobody else will be.
    std::string m_matchedID;
    DateTime m_lockTime;

    // 0 when no game is running.
    int m_turnsRemaining = 0;
    int m_activeSeat = 0;
    int64_t m_score = 0;
    int64_t m_highScore = 0;
    int m_gameApiVersion = 0;
    bool m_hasEnded = false;
    // Kept as a text, which a client compares with that in its save of the turn.
    std::optional<std::string> m_expiryTime;
    // The digest of each seat's latest turn, by which a second copy of it is known.
    std::array<std::string, 2> m_lastTurns;
    // Of where the rules left the running game, at which the next turn must start. Empty in games stored before.
    std::string m_endDigest;
    // Where the stored document's generator stands, which shuffles and refills draw from. A client's redo of the
    // document leaves it there, so the next turn starts from it. Empty in games stored before.
    std::string m_endGenerator;
};

} // namespace glyph
