#include "server/store/CoopGame.h"

#include "core/Record.h"
#include "server/store/ObjectStore.h"
#include "server/store/Players.h"
#include "server/store/Storage.h"

#include <fmt/core.h>

namespace glyph {
namespace {

std::vector<CoopGame> ReadGames(const std::vector<Database::Row>& rows) {
    std::vector<CoopGame> games;
    for (const Database::Row& row : rows)
        games.push_back(FromJsonValue<CoopGame>(Json::Parse(row[0].AsString())));
    return games;
}

void FreeDocumentBytes(Database& database, const std::vector<Database::Row>& freed) {
    for (const Database::Row& row : freed)
        FreeBytes(database, row[0].AsString(), row[1].AsLong());
}

// How many of the latest games taken by a partner are remembered by the address that began them.
constexpr int TAKEN_GAMES_KEPT = 64;
// The schema's statement that brings in the games that waited before writes this number itself.
static_assert(WAITING_GAMES_FIRST_FROM_ADDRESS == 4);

// An address's newest few that wait are first, unless a few of the latest taken were its own: then none is, so that
// its accounts, however many games they begin, and however quickly each one that is taken is followed by another, come
// to be offered only so often before the games of others. Only its newest few are ever first, so only those, and the
// next, need to be looked at.
void ShareFirstPlaces(Database& database, const std::string& origin) {
    const int64_t taken =
        database.Find("SELECT count(*) FROM taken_games WHERE origin = ?", origin).value()[0].AsLong();
    const int first = taken < WAITING_GAMES_FIRST_FROM_ADDRESS ? WAITING_GAMES_FIRST_FROM_ADDRESS : 0;
    database.Run("UPDATE waiting_games SET is_first = id IN (SELECT id FROM waiting_games WHERE origin = ?1 "
                 "ORDER BY id DESC LIMIT ?2) WHERE id IN (SELECT id FROM waiting_games WHERE origin = ?1 "
                 "ORDER BY id DESC LIMIT ?3)",
                 origin, first, WAITING_GAMES_FIRST_FROM_ADDRESS + 1);
}

// The game waits under the address that made its first player's account, or, for an account made before those were
// kept, under an address of its own.
void BeginWaiting(Database& database, const CoopGame& game) {
    const auto begun = database.Find(
        "INSERT INTO waiting_games (game, origin, is_first) VALUES (?1, coalesce((SELECT address FROM account_origins "
        "WHERE user = ?2), 'account:' || ?2), 0) ON CONFLICT (game) DO NOTHING RETURNING origin",
        game.m_key, game.m_seats[0]);
    if (begun)
        ShareFirstPlaces(database, (*begun)[0].AsString());
}

// A game taken by a partner is remembered for its address, and the one taken longest ago is forgotten for its own.
void EndWaiting(Database& database, std::string_view key, bool isTaken) {
    const auto ended = database.Find("DELETE FROM waiting_games WHERE game = ? RETURNING origin", key);
    if (!ended)
        return;
    const std::string origin = (*ended)[0].AsString();
    if (isTaken) {
        database.Run("INSERT INTO taken_games (origin) VALUES (?)", origin);
        for (const Database::Row& forgotten :
             database.Run("DELETE FROM taken_games WHERE id <= (SELECT max(id) FROM taken_games) - ? RETURNING origin",
                          TAKEN_GAMES_KEPT))
            ShareFirstPlaces(database, forgotten[0].AsString());
    }
    ShareFirstPlaces(database, origin);
}

} // namespace

void CoopGame::Describe(RecordTable<CoopGame>& table) {
    table.Field("key", &CoopGame::m_key)
        .Field("isMatchmade", &CoopGame::m_isMatchmade)
        .Field("seats", &CoopGame::m_seats)
        .Field("matchedID", &CoopGame::m_matchedID)
        .Field("lockTime", &CoopGame::m_lockTime)
        .Field("turnsRemaining", &CoopGame::m_turnsRemaining)
        .Field("activeSeat", &CoopGame::m_activeSeat)
        .Field("score", &CoopGame::m_score)
        .Field("highScore", &CoopGame::m_highScore)
        .Field("apiNumber", &CoopGame::m_gameApiVersion)
        .Field("hasEnded", &CoopGame::m_hasEnded)
        .Field("expiryTime", &CoopGame::m_expiryTime)
        .Field("lastTurns", &CoopGame::m_lastTurns)
        .Field("endDigest", &CoopGame::m_endDigest)
        .Field("endGenerator", &CoopGame::m_endGenerator);
}

CoopGame CoopGame::BetweenFriends(std::string_view oneID, std::string_view otherID) {
    return {.m_key = GetFriendsGameKey(oneID, otherID),
            .m_seats = {std::string(std::min(oneID, otherID)), std::string(std::max(oneID, otherID))}};
}

std::optional<CoopGame> CoopGame::Find(Database& database, std::string_view key) {
    auto games = ReadGames(database.Run("SELECT standing FROM games WHERE key = ?", key));
    return games.empty() ? std::nullopt : std::optional(std::move(games.front()));
}

std::vector<CoopGame> CoopGame::FindAllOf(Database& database, std::string_view userID) {
    return ReadGames(database.Run("SELECT standing FROM games WHERE first = ?1 OR second = ?1 ORDER BY rowid", userID));
}

std::vector<CoopGame> CoopGame::FindOfferedTo(Database& database, std::string_view userID) {
    return ReadGames(database.Run("SELECT standing FROM seat_offers CROSS JOIN games ON key = game WHERE user = ? AND "
                                  "second = '' ORDER BY games.rowid",
                                  userID));
}

std::vector<CoopGame> CoopGame::FindLatestWaiting(Database& database, std::string_view exceptUserID, int count,
                                                  int skipped) {
    return ReadGames(database.Run("SELECT standing FROM (SELECT id, is_first, game FROM waiting_games "
                                  "ORDER BY is_first DESC, id DESC LIMIT ? OFFSET ?) CROSS JOIN games ON key = game "
                                  "WHERE first != ? ORDER BY is_first DESC, id DESC",
                                  count, skipped, exceptUserID));
}

std::vector<CoopGame> CoopGame::FindOfferedFrom(Database& database, std::string_view userID) {
    return ReadGames(database.Run(
        "SELECT standing FROM account_origins AS own CROSS JOIN account_origins AS made ON made.address = own.address "
        "CROSS JOIN seat_offers ON seat_offers.user = made.user CROSS JOIN games ON key = game "
        "WHERE own.user = ? AND second = ''",
        userID));
}

std::vector<CoopGame> CoopGame::FindWaitingOf(Database& database, std::string_view userID) {
    return ReadGames(database.Run("SELECT standing FROM games WHERE first = ? AND second = '' ORDER BY rowid", userID));
}

CoopGame CoopGame::Open(Request& request, const GameMetaData& metaData) {
    auto game = Find(request.m_database, metaData.GetGameKey());
    // Whether it exists is no business of someone who is not in it.
    Require(game && game->GetSeat(request.m_userID) >= 0, HttpStatus::FORBIDDEN);
    return std::move(*game);
}

GameMetaData CoopGame::ReadMetaData(const Request& request) {
    return FromJsonValue<GameMetaData>(request.m_body["gameMetaData"]);
}

int CoopGame::GetSeat(std::string_view userID) const {
    if (userID == m_seats[0])
        return 0;
    return userID == (m_seats[1].empty() ? m_matchedID : m_seats[1]) ? 1 : -1;
}

bool CoopGame::GetIsExpired(DateTime now) const {
    return m_expiryTime && FromJSTime(*m_expiryTime) < now;
}

std::string CoopGame::GetLink(std::string_view senderID) const {
    return m_isMatchmade ? "MatchmadeGame/Coop/" + m_key : fmt::format("Game/Coop/{}", senderID);
}

GameMetaData CoopGame::GetMetaData(Request& request) const {
    return GetMetaData(request, [&](const std::string& userID) {
        return GetPlayerAsSeenBy(request.m_database, userID, request.m_userID);
    });
}

GameMetaData CoopGame::GetMetaData(Request& request, const SeatReader& readSeat) const {
    using enum GameMetaDataState;
    const std::string& viewerID = request.m_userID;
    GameMetaData metaData{.m_highScore = m_highScore,
                          .m_activePlayerIndex = GetSeat(viewerID),
                          .m_turnsRemaining = 0,
                          .m_gameApiVersion = m_gameApiVersion};
    for (const std::string& userID : m_seats) {
        metaData.m_players.push_back(userID.empty() ? GameMetaData::Seat() : readSeat(userID));
    }
    if (m_isMatchmade) {
        metaData.m_matchmadeID = m_key;
        metaData.m_expiryTime = m_expiryTime;
    }

    if (const auto result =
            request.m_database.Find("SELECT score FROM documents WHERE game = ? AND viewer = ?", m_key, viewerID)) {
        metaData.m_state = RESULT_WAITING;
        metaData.m_currentScore = (*result)[0].AsLong();
    } else if (GetIsRunning(request.m_now)) {
        metaData.m_state = m_activeSeat == GetSeat(viewerID) ? YOUR_TURN : THEIR_TURN;
        metaData.m_currentScore = m_score;
        metaData.m_activePlayerIndex = m_activeSeat;
        metaData.m_turnsRemaining = m_turnsRemaining;
        metaData.m_expiryTime = m_expiryTime;
    } else {
        metaData.m_state = m_hasEnded ? ENDED_GAME : EMPTY_GAME;
    }
    return metaData;
}

Json CoopGame::GetReply(Request& request) const {
    const GameMetaData metaData = GetMetaData(request);
    Json reply = Json::Object{{"gameMetaData", ToJsonValue(metaData)}, {"gameUrl", ""}};
    // A finished game is watched as a replay of its last turn.
    const bool isResult = metaData.m_state == GameMetaDataState::RESULT_WAITING;
    if (isResult || GetIsRunning(request.m_now)) {
        const auto row = request.m_database.Find("SELECT document FROM documents WHERE game = ? AND viewer = ?", m_key,
                                                 isResult ? request.m_userID : "");
        const std::string seen = WriteDocumentAsSeen(request, row.value()[0].AsString());
        // A copy for each who may fetch it, its seats and the stranger it is offered to, and none for one that it was
        // offered to before: strangers who are offered its seat one after another would otherwise each leave one.
        ObjectStore::DeleteAllBut(request.m_database, m_key, {m_seats[0], m_seats[1], m_matchedID});
        reply.Set("gameUrl", ObjectStore::Put(request.m_database, m_key, request.m_userID, isResult, seen));
    }
    if (m_seats[1].empty() && m_matchedID == request.m_userID)
        reply.Set("lockTime", m_lockTime.ToIsoString());
    return reply;
}

void CoopGame::Store(Database& database) const {
    database.Run("INSERT INTO games VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET second = ?3, standing = ?4",
                 m_key, m_seats[0], m_seats[1], ToJson(*this));
    if (m_isMatchmade && m_seats[1].empty())
        BeginWaiting(database, *this);
    else if (m_isMatchmade)
        EndWaiting(database, m_key, true);
    if (m_seats[1].empty() && !m_matchedID.empty())
        database.Run("INSERT OR REPLACE INTO seat_offers VALUES (?, ?)", m_key, m_matchedID);
    else
        database.Run("DELETE FROM seat_offers WHERE game = ?", m_key);
}

void CoopGame::StoreDocument(Request& request, std::string_view viewerID, std::string_view document) const {
    Require(document.size() <= MAX_GAME_DOCUMENT_SIZE, HttpStatus::PAYLOAD_TOO_LARGE);
    Database& database = request.m_database;
    DeleteDocument(database, viewerID);
    const auto size = static_cast<int64_t>(document.size());
    SpendBytes(request, size);
    database.Run("INSERT INTO document_bytes VALUES (?, ?, ?, ?)", m_key, viewerID, request.m_userID, size);
    database.Run("INSERT INTO documents VALUES (?, ?, ?, ?)", m_key, viewerID, m_score, document);
}

void CoopGame::DeleteDocument(Database& database, std::string_view viewerID) const {
    database.Run("DELETE FROM documents WHERE game = ? AND viewer = ?", m_key, viewerID);
    FreeDocumentBytes(database, database.Run("DELETE FROM document_bytes WHERE game = ? AND viewer = ? "
                                             "RETURNING user, bytes",
                                             m_key, viewerID));
    ObjectStore::DeleteAll(database, m_key);
}

void CoopGame::Delete(Database& database) const {
    database.Run("DELETE FROM games WHERE key = ?", m_key);
    EndWaiting(database, m_key, false);
    database.Run("DELETE FROM seat_offers WHERE game = ?", m_key);
    database.Run("DELETE FROM documents WHERE game = ?", m_key);
    FreeDocumentBytes(database, database.Run("DELETE FROM document_bytes WHERE game = ? RETURNING user, bytes", m_key));
    ObjectStore::DeleteAll(database, m_key);
    database.Run("DELETE FROM friend_requests WHERE matchmade_id = ?", m_key);
}

} // namespace glyph
