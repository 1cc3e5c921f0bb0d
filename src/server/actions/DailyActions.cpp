// The daily challenges, and each one's leaderboard. A challenge is authored the first time anyone asks for it.
#include "core/Record.h"
#include "core/Secrets.h"
#include "rules/cards/State.h"
#include "rules/records/DailyChallengeID.h"
#include "rules/records/LeaderboardData.h"
#include "server/GameServer.h"
#include "server/actions/GameUpload.h"
#include "server/actions/Routes.h"
#include "server/store/Players.h"
#include "server/store/Storage.h"

namespace glyph {
namespace {

constexpr int LEADERBOARD_SIZE = 50;
constexpr size_t REPLAY_ID_BYTES = 12;

struct Day {
    int m_number;
    DateTime m_start;
};

// Clients count days in a way that turns a few seconds before midnight, so the start is taken from the number.
Day GetToday(const Request& request) {
    const int number = GetDaysSinceDailyStart(request.m_now);
    return {number, GetDailyChallengeDate(number)};
}

// Today or earlier.
Day ReadDay(const Request& request, const Json& challengeID) {
    const auto number = GetDayFromChallengeID(challengeID.AsString());
    Require(number.has_value());
    const Day today = GetToday(request);
    Require(*number >= 0 && *number <= today.m_number, HttpStatus::NOT_FOUND);
    return {*number, GetDailyChallengeDate(*number)};
}

// Once a day is over, only the replays that its leaderboard shows can be watched: the others are let go of when the
// next day's challenge is authored, and their bytes are their players' again. Days before those were let go of when
// that one was authored. Both rank players of the same score and time by their ids, so that they agree.
void LetGoOfUnwatchedReplays(Database& database, int today) {
    const auto previous = database.Find("SELECT max(day) FROM challenges WHERE day < ?", today).value()[0];
    if (previous.GetIsNull())
        return;
    for (const auto& row : database.Run(
             "SELECT day, user, length(CAST(replay AS BLOB)) FROM (SELECT day, user, replay, row_number() OVER "
             "(PARTITION BY day ORDER BY score DESC, time, user) AS place FROM daily_entries WHERE day >= ? AND day < "
             "?) "
             "WHERE place > ? AND replay != ''",
             previous, today, LEADERBOARD_SIZE)) {
        database.Run("UPDATE daily_entries SET replay = '' WHERE day = ? AND user = ?", row[0], row[1]);
        FreeBytes(database, row[1].AsString(), row[2].AsLong());
    }
}

// Before anything else is written, since authoring lets go of the database.
std::shared_ptr<DailyChallengeInfo> GetChallenge(Request& request, Day day) {
    const auto find = [&] {
        return request.m_database.Find("SELECT data FROM challenges WHERE day = ?", day.m_number);
    };
    const std::string id = GetDailyChallengeID(day.m_start, request.m_body["gameAPI"].AsInt());
    if (!find()) {
        const auto authored =
            request.Unlocked([&] { return request.m_server.m_dailyAuthor.GetChallenge(day.m_number); });
        const bool isNew =
            request.m_database
                .Find("INSERT OR IGNORE INTO challenges VALUES (?, ?) RETURNING 1", day.m_number, ToJson(authored))
                .has_value();
        if (isNew && day.m_number == GetToday(request).m_number)
            LetGoOfUnwatchedReplays(request.m_database, day.m_number);
    }
    const auto data = FromJsonValue<std::shared_ptr<DailyChallengeData>>(Json::Parse(find().value()[0].AsString()));
    data->m_challengeID = id;
    return std::make_shared<DailyChallengeInfo>(
        DailyChallengeInfo{id, day.m_start.ToIsoString(), GameMode::DAILY_ZEN, data});
}

Json GetLeaderboard(Request& request, Day day, std::shared_ptr<DailyChallengeInfo> challenge) {
    LeaderboardData leaderboard{.m_challengeInfo = std::move(challenge)};
    for (const auto& row : request.m_database.Run(
             "SELECT * FROM (SELECT row_number() OVER (ORDER BY score DESC, time, user) - 1 AS rank, entry, user "
             "FROM daily_entries WHERE day = ?) WHERE rank < ? OR user = ? ORDER BY rank",
             day.m_number, LEADERBOARD_SIZE, request.m_userID)) {
        auto entry = FromJsonValue<LeaderboardEntry>(Json::Parse(row[1].AsString()));
        entry.m_rank = row[0].AsInt();
        entry.m_displayName = GetNameAsSeenBy(request.m_database, entry.m_userID, request.m_userID);
        if (entry.m_userID == request.m_userID)
            leaderboard.m_yourEntry = entry;
        if (entry.m_rank < LEADERBOARD_SIZE)
            leaderboard.m_entries.push_back(std::move(entry));
    }
    return ToJsonValue(leaderboard);
}

Json GetDailyChallengeInfo(Request& request) {
    const Day today = GetToday(request);
    return ReplyWith(GetLeaderboard(request, today, GetChallenge(request, today)));
}

Json GetDailyChallenge(Request& request) {
    return ToJsonValue(GetChallenge(request, ReadDay(request, request.m_body["dailyChallengeID"])));
}

Json GetDailyLeaderboard(Request& request) {
    const Day day = ReadDay(request, request.m_body["dailyChallengeID"]);
    return GetLeaderboard(request, day, GetChallenge(request, day));
}

std::optional<int64_t> GetBestScore(Request& request, Day day) {
    const auto row = request.m_database.Find("SELECT score FROM daily_entries WHERE day = ? AND user = ?", day.m_number,
                                             request.m_userID);
    return row ? std::optional((*row)[0].AsLong()) : std::nullopt;
}

// Only a player's best is kept. The score is the one that the rules give the game, played again from the day's own
// letters. A client that has forgotten its best game sends a worse one with the best entry, which changes nothing.
// Once a day is over its replays may be watched, so it takes no more. Until then only its player may watch a game, and
// two players who spell the same words the same way send the same game, so that one is not refused as the other's.
Json InsertDailyChallenge(Request& request) {
    const Day day = ReadDay(request, request.m_body["dailyChallengeInfo"]["challengeID"]);
    Require(day.m_number == GetToday(request).m_number, HttpStatus::FORBIDDEN);
    auto entry = FromJsonValue<LeaderboardEntry>(request.m_body["dailyLeaderboardEntry"], JsonForm::PLAIN);
    const auto challenge = GetChallenge(request, day);
    const GameUpload game = GameUpload::Read(request, 1, [&](const State& sent) {
        Require(sent.GetIsDailyMode());
        const auto& player = sent.m_players.front().m_playerEntry;
        Require(player && player->m_userID == request.m_userID, HttpStatus::FORBIDDEN);
        return ReplayDailyGame(sent, *challenge);
    });
    const auto& player = game.m_state->m_players.front().m_playerEntry;
    const int64_t score = game.m_replay->m_score;
    Require(entry.m_score == score || (entry.m_score > score && entry.m_score == GetBestScore(request, day)),
            HttpStatus::CONFLICT);
    entry.m_score = score;
    // What the leaderboard shows of the characters is what the game was played with.
    GamePlayer played;
    played.m_characters = game.m_replay->m_characters;
    entry.UpdateCharacters(played);

    entry.m_userID = request.m_userID;
    // The level is the one that the player's profile holds, which the game's entry brings, and which has been checked.
    StoreProfile(request, *player);
    entry.m_level = GetPlayerAsSeenBy(request.m_database, request.m_userID, request.m_userID).m_level;
    entry.m_replayID = MakeSecret(REPLAY_ID_BYTES);
    entry.m_displayName.clear();
    // The replay that it replaces is the player's own, and makes room for it.
    Require(game.m_document.size() <= MAX_GAME_DOCUMENT_SIZE, HttpStatus::PAYLOAD_TOO_LARGE);
    const auto kept = request.m_database.Find("SELECT score, length(CAST(replay AS BLOB)) FROM daily_entries "
                                              "WHERE day = ? AND user = ?",
                                              day.m_number, request.m_userID);
    if (!kept || (*kept)[0].AsLong() < score) {
        const int64_t replaced = kept ? (*kept)[1].AsLong() : 0;
        FreeBytes(request.m_database, request.m_userID, replaced);
        SpendBytes(request, static_cast<int64_t>(game.m_document.size()), replaced);
    }
    request.m_database.Run(
        "INSERT INTO daily_entries VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7) ON CONFLICT (day, user) DO UPDATE "
        "SET score = ?3, time = ?4, replay_id = ?5, entry = ?6, replay = ?7 WHERE score < ?3",
        day.m_number, request.m_userID, entry.m_score, request.GetSeconds(), entry.m_replayID, ToJson(entry),
        game.m_document);
    return ReplyWith(GetLeaderboard(request, day, challenge));
}

Json WatchDailyChallenge(Request& request) {
    const Day day = ReadDay(request, request.m_body["dailyChallengeID"]);
    const auto row = request.m_database.Find("SELECT user, replay FROM daily_entries WHERE day = ? AND replay_id = ?",
                                             day.m_number, request.GetText("replayID"));
    // Of a day that is over, only those that its leaderboard shows are kept.
    Require(row.has_value() && !(*row)[1].AsString().empty(), HttpStatus::NOT_FOUND);
    // It would give the answer away.
    Require(day.m_number < GetToday(request).m_number || (*row)[0].AsString() == request.m_userID,
            HttpStatus::FORBIDDEN);
    return Json::Object{{"dailyChallengeInfo", ToJsonValue(GetChallenge(request, day))},
                        {"replay", GetDocumentAsSeen(request, (*row)[1].AsString())}};
}

constexpr Route ROUTES[] = {{"GetDailyChallengeInfo", GetDailyChallengeInfo},
                            {"GetDailyChallenge", GetDailyChallenge},
                            {"GetDailyLeaderboard", GetDailyLeaderboard},
                            {"InsertDailyChallenge", InsertDailyChallenge, true, LARGE_BODY},
                            {"WatchDailyChallenge", WatchDailyChallenge}};

} // namespace

std::span<const Route> GetDailyRoutes() {
    return ROUTES;
}

} // namespace glyph
