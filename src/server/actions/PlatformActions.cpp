// Saved games, leaderboards, remote values and push.
#include "core/Record.h"
#include "core/Secrets.h"
#include "core/TextFunctions.h"
#include "rules/cards/State.h"
#include "rules/modes/Leaderboards.h"
#include "server/GameServer.h"
#include "server/actions/GameUpload.h"
#include "server/actions/Routes.h"
#include "server/store/Players.h"
#include "server/store/Storage.h"

namespace glyph {
namespace {

// Counts ranks, not rows: ListScores adds the asking player's own row when it ranks lower, so an
// answer can be longer than this.
constexpr int LEADERBOARD_SIZE = 25;

// Reads the columns by position, so every query whose rows come here, CommitSave's RETURNING
// clause included, must give version, name, description, played time and modification time in that
// order.
Json DescribeSave(const Database::Row& row) {
    return Json::Object{
        {"version", row[0]}, {"name", row[1]}, {"description", row[2]}, {"playedTime", row[3]}, {"modified", row[4]}};
}

// No rows give an empty array, not a refusal.
Json ReplyWithSaves(const std::vector<Database::Row>& rows) {
    Json::Array saves;
    std::ranges::transform(rows, std::back_inserter(saves), DescribeSave);
    return ReplyWith(std::move(saves));
}

Json ListSaves(Request& request) {
    // One row for each name. With max() as the only aggregate, SQLite takes the other columns from
    // the row that has the maximum, so versions 3 and 7 of one name give 7 with 7's own
    // description and times.
    return ReplyWithSaves(request.m_database.Run(
        "SELECT max(version), name, description, played_time, modified FROM saves WHERE user = ? GROUP BY name",
        request.m_userID));
}

// The two oldest, when there are more: once they are merged, the next comes up.
Json OpenSave(Request& request) {
    // With versions 3, 5 and 7 stored, this gives 3 and 5. A commit that replaces both leaves 7
    // and the merged one for the next call.
    return ReplyWithSaves(request.m_database.Run("SELECT version, name, description, played_time, modified FROM saves "
                                                 "WHERE user = ? AND name = ? ORDER BY version LIMIT 2",
                                                 request.m_userID, request.GetText("name")));
}

Json ReadSave(Request& request) {
    // Another player's version finds no row, so it is answered just as one that does not exist.
    const auto row = request.m_database.Find("SELECT data FROM saves WHERE version = ? AND user = ?",
                                             request.m_body["version"].AsLong(), request.m_userID);
    Require(row.has_value(), HttpStatus::NOT_FOUND);
    return ReplyWith((*row)[0]);
}

// Stores a new version in place of up to two old ones. The deletions come before the count, so a
// player who is at the limit can still save by replacing a version.
Json CommitSave(Request& request) {
    Database& database = request.m_database;
    const std::string& name = request.GetText("name");
    const std::string& data = request.m_body["data"].AsString();
    Require(data.size() <= MAX_SAVE_SIZE, HttpStatus::PAYLOAD_TOO_LARGE);
    const Json::Array& replaces = request.m_body["replaces"].AsArray();
    // At most two, which is as many as OpenSave gives out at once.
    Require(GetIsSafeID(name) && replaces.size() <= 2);
    // Only a check that the data is Base64: the decoded bytes are dropped, and the row keeps the
    // text as it was sent. It follows the size check, which bounds the work.
    Require(request.Unlocked([&] { return DecodeBase64(data).has_value(); }));

    int64_t replaced = 0;
    for (const Json& version : replaces) {
        // A version that is already gone, is listed twice or belongs to another name or player
        // matches no row, so it frees nothing and is no error. The cast makes length() count
        // bytes, as data.size() does below.
        for (const auto& row : database.Run("DELETE FROM saves WHERE version = ? AND user = ? AND name = ? "
                                            "RETURNING length(CAST(data AS BLOB))",
                                            version.AsLong(), request.m_userID, name)) {
            FreeBytes(database, request.m_userID, row[0].AsLong());
            replaced += row[0].AsLong();
        }
    }
    // Counts the player's saves under all names together. A count always gives a row, so the
    // result can be read without a check.
    const auto versions = database.Find("SELECT count(*) FROM saves WHERE user = ?", request.m_userID);
    Require((*versions)[0].AsInt() < MAX_SAVE_VERSIONS, HttpStatus::CONFLICT);
    // Takes the new size and the freed bytes apart: one save of 450 bytes in place of two of 300
    // and 200 passes 450 and 500.
    SpendBytes(request, static_cast<int64_t>(data.size()), replaced);
    // The NULL leaves the version number to the database, and RETURNING hands it back for the
    // client to name in a later commit.
    return ReplyWith(DescribeSave(*database.Find(
        "INSERT INTO saves VALUES (NULL, ?, ?, ?, ?, ?, ?) RETURNING version, name, description, played_time, modified",
        request.m_userID, name, request.GetText("description"), request.m_body["playedTime"].AsLong(),
        request.m_now.ToIsoString(), data)));
}

// A key as the client sends it and the scores table stores it, with a mode and id from which
// GetLeaderboardKey makes that same key.
struct Leaderboard {
    std::string m_key;
    // One of its family.
    GameMode m_gameMode;
    LeaderboardID m_id;
};

// Only those that the game has.
Leaderboard ReadLeaderboard(const Request& request) {
    const std::string& key = request.GetText("leaderboard");
    // The key is not taken apart. Instead the key of each family and id is made and compared, and
    // one that matches none of them leaves both loops and is refused.
    for (const GameMode family : {GameMode::COOPERATIVE_ZEN, GameMode::ZEN, GameMode::ADVANCED}) {
        for (int id = 0; id < static_cast<int>(LeaderboardID::MAX); ++id) {
            if (GetLeaderboardKey(family, static_cast<LeaderboardID>(id)) == key)
                return {key, family, static_cast<LeaderboardID>(id)};
        }
    }
    throw Refusal{HttpStatus::NOT_FOUND};
}

// What the game gave the player in that seat, as that leaderboard counts it.
int64_t GetValue(const State& game, int seat, LeaderboardID id) {
    // The score is the whole game's, so the seat matters only for the cascade leaderboards below.
    if (id == LeaderboardID::SCORE)
        return game.GetScore();
    // ReadLeaderboard lets through each id below MAX that has a key, so an id that has no way of
    // being counted here is refused.
    Require(id == LeaderboardID::CASCADES || id == LeaderboardID::CASCADES_TURN, HttpStatus::CONFLICT);
    const StatContainer* stats = game.GetPlayerStats(seat);
    // The two cascade leaderboards read the same statistic, over the game or over a turn. A player
    // with none recorded counts as 0.
    const Stat* cascades =
        stats ? stats->GetStat(StatType::CASCADES, id == LeaderboardID::CASCADES ? StatScope::GAME : StatScope::TURN,
                               game.m_players.at(seat).m_gameMode)
              : nullptr;
    return cascades ? cascades->m_bestStatValue : 0;
}

// A score comes with the finished game that made it, which is played again from its deal: the score is what the rules
// give it, and the sender must have played it in a mode of the leaderboard's.
Json ReportScore(Request& request) {
    const Leaderboard leaderboard = ReadLeaderboard(request);
    const int64_t claimed = request.m_body["score"].AsLong();
    // Both this and the list of players are filled in by the callback below and used after Read
    // returns.
    int seat = -1;
    std::vector<std::string> players;
    const size_t playerCount = GetIsCoopMode(leaderboard.m_gameMode) ? 2 : 1;
    // The callback looks at the game as sent and makes its cheap checks before the costly replay:
    // the sender must be seated in it, and their mode must belong to the leaderboard.
    const GameUpload game = GameUpload::Read(request, playerCount, [&](const State& sent) {
        for (int index = 0; index < std::ssize(sent.m_players); ++index) {
            const auto& entry = sent.m_players[index].m_playerEntry;
            if (entry && entry->m_userID == request.m_userID)
                seat = index;
            if (entry)
                players.push_back(entry->m_userID);
        }
        Require(seat >= 0, HttpStatus::FORBIDDEN);
        // Compares keys rather than modes, since the leaderboard's mode only stands for its family
        // and other modes may share the key.
        Require(GetLeaderboardKey(sent.m_players[seat].m_gameMode, leaderboard.m_id) == leaderboard.m_key,
                HttpStatus::CONFLICT);
        return ReplayFinishedGame(sent);
    });
    // Counted from the replayed state, not the sent one. The claim must then match exactly, so
    // even one that is too low is refused.
    const int64_t score = GetValue(*game.m_replay->m_state, seat, leaderboard.m_id);
    Require(claimed == score, HttpStatus::CONFLICT);
    // A game belongs to those whom its first report seated: a copy with another account's id put in is refused.
    const auto scored = request.m_database.Find("SELECT players FROM scored_games WHERE digest = ?", game.m_digest);
    if (scored) {
        // When players A and B finish a co-op game and A reports it first, the row lists both, so
        // B's report passes later. A repeat by either passes too and is not charged again.
        const Json seated = Json::Parse((*scored)[0].AsString());
        Require(std::ranges::find(seated.AsArray(), Json(request.m_userID)) != seated.AsArray().end(),
                HttpStatus::FORBIDDEN);
    } else {
        // A row for every game that a player reports, which their address's allowance holds.
        const std::string seated = Json(Json::Array(players.begin(), players.end())).Write();
        SpendBytes(request, static_cast<int64_t>(game.m_digest.size() + seated.size()));
        request.m_database.Run("INSERT INTO scored_games VALUES (?, ?)", game.m_digest, seated);
    }
    // Keeps the player's best. With 900 stored, a report of 900 or 800 changes nothing, not even
    // the time, which matters because ListScores puts the earlier of two equal scores first.
    request.m_database.Run(
        "INSERT INTO scores VALUES (?1, ?2, ?3, ?4) ON CONFLICT DO UPDATE SET score = ?3, time = ?4 WHERE score < ?3",
        leaderboard.m_key, request.m_userID, score, request.GetSeconds());
    return ReplyDone();
}

Json ListScores(Request& request) {
    const Leaderboard leaderboard = ReadLeaderboard(request);
    Json::Array scores;
    // The inner query numbers the whole leaderboard before the outer one filters it, so a player
    // far down still gets their true rank, such as 140.
    for (const auto& row : request.m_database.Run(
             "SELECT * FROM (SELECT row_number() OVER (ORDER BY score DESC, time) AS rank, user, score FROM scores "
             "WHERE leaderboard = ?) WHERE rank <= ? OR user = ?",
             leaderboard.m_key, LEADERBOARD_SIZE, request.m_userID)) {
        const std::string& userID = row[1].AsString();
        // The name depends on who is asking. The row's user id is not sent as such: isYou marks
        // the asker's own row.
        scores.push_back(Json::Object{{"rank", row[0]},
                                      {"displayName", GetNameAsSeenBy(request.m_database, userID, request.m_userID)},
                                      {"score", row[2]},
                                      {"isYou", userID == request.m_userID}});
    }
    return ReplyWith(std::move(scores));
}

Json GetConfig(Request& request) {
    const DataFolder& folder = request.m_server.m_folder;
    // Starts as an empty map, so a server without the file answers with no values. A file that
    // does not parse empties the optional, and that is refused below.
    std::optional<OrderedMap<std::string, std::string>> values(std::in_place);
    if (folder.GetDoesFileExist(GameServer::REMOTE_CONFIG_FILE)) {
        values = DeserializeObject<OrderedMap<std::string, std::string>>(
            folder.ReadTextFile(GameServer::REMOTE_CONFIG_FILE).value_or(""));
    }
    Require(values.has_value(), HttpStatus::INTERNAL_SERVER_ERROR);
    return ReplyWith(ToJsonValue(*values));
}

// The same token under two accounts makes two devices. SetPushToken and PollPush must both come
// through here, or a poll would not find the row that was registered.
std::string GetDevice(const Request& request) {
    return EncodeHex(GetSha256(request.m_userID + request.GetText("pushToken")));
}

Json SetPushToken(Request& request) {
    Require(!request.GetText("pushToken").empty());
    Database& database = request.m_database;
    // Registered anew, it is the newest, as one that asks for its messages is.
    database.Run("INSERT OR REPLACE INTO devices VALUES (?, ?)", GetDevice(request), request.m_userID);
    // A higher rowid means more recently used. If the limit were 2, rowids 4, 7 and 9 would lose
    // 4, and the messages waiting for that device go with it.
    for (const auto& row : database.Run("DELETE FROM devices WHERE user = ?1 AND rowid NOT IN (SELECT rowid FROM "
                                        "devices WHERE user = ?1 ORDER BY rowid DESC LIMIT ?2) RETURNING digest",
                                        request.m_userID, DEVICES_PER_ACCOUNT))
        database.Run("DELETE FROM messages WHERE device = ?", row[0]);
    return ReplyDone();
}

// A device that the account no longer has is told so, and registers again.
Json PollPush(Request& request) {
    Database& database = request.m_database;
    const std::string device = GetDevice(request);
    const bool isRegistered = database.Find("SELECT 1 FROM devices WHERE digest = ?", device).has_value();
    // Moves the device past every row of the table, unless it is already its account's newest,
    // which spares most polls a write. With the account's devices at 4 and 9 and the table's
    // highest rowid at 12, a poll from 4 moves it to 13 and one from 9 changes nothing.
    database.Run("UPDATE devices SET rowid = (SELECT max(rowid) + 1 FROM devices) WHERE digest = ?1 AND rowid < "
                 "(SELECT max(rowid) FROM devices WHERE user = ?2)",
                 device, request.m_userID);
    Json::Array messages;
    // Messages are deleted as they are read, so a later poll does not give them again. Those past
    // their lifetime are deleted too, but left out of the answer.
    for (const auto& row :
         database.Run("DELETE FROM messages WHERE device = ? RETURNING title, body, link, time", device)) {
        if (request.GetSeconds() - row[3].AsLong() <= MESSAGE_LIFETIME.count())
            messages.push_back(
                Json::Object{{"title", row[0]}, {"body", row[1]}, {"data", Json::Object{{"deeplink", row[2]}}}});
    }
    Json reply = ReplyWith(std::move(messages));
    reply.Set("registered", isRegistered);
    return reply;
}

// The two with body limits of their own carry a save's data and a whole game.
constexpr Route ROUTES[] = {{"Saves/List", ListSaves},
                            {"Saves/Open", OpenSave},
                            {"Saves/Read", ReadSave},
                            {"Saves/Commit", CommitSave, true, LARGE_BODY},
                            {"Scores/Report", ReportScore, true, GAME_BODY},
                            {"Scores/List", ListScores},
                            {"Config", GetConfig, true, ORDINARY_BODY, false},
                            {"SetPushToken", SetPushToken},
                            {"Push/Poll", PollPush}};

} // namespace

// The array lasts as long as the program, so the span stays valid for whoever keeps it.
std::span<const Route> GetPlatformRoutes() {
    return ROUTES;
}

} // namespace glyph
