// Co-op games: finding a partner, listing and fetching games, and taking turns.
#include "core/Record.h"
#include "core/Secrets.h"
#include "core/ServiceProtocol.h"
#include "core/TextFunctions.h"
#include "rules/cards/State.h"
#include "server/actions/GameUpload.h"
#include "server/actions/Routes.h"
#include "server/store/CoopGame.h"
#include "server/store/Players.h"

#include <fmt/core.h>

namespace glyph {
namespace {

// How long a player has for their turn.
constexpr std::chrono::days MATCHMADE_TURN_TIME{7};
constexpr std::chrono::days FRIEND_TURN_TIME{30};
// How long an empty seat is held for the stranger who was matched to it. Asking again does not renew it, and once it
// lapses unplayed, the game is offered to others before that stranger, or anyone from their address, for a while.
constexpr std::chrono::minutes SEAT_LOCK_TIME{30};
constexpr std::chrono::hours SEAT_REST_TIME{2};
// Of the games that wait for a partner, in the order that they are offered, how many are read at a time for a seat
// that nobody holds, and how many times.
constexpr int OFFERS_READ = 32;
constexpr int OFFER_READINGS = 8;
// The seats that the accounts made from one address may hold at once, of games that wait.
constexpr int SEATS_PER_ADDRESS = 2;
// Running matchmade games that one player may be in, waiting or not: each is in every games list that they ask for.
constexpr int MATCHMADE_GAMES_PER_ACCOUNT = 50;
// How many matchmade games one player may have waiting for a partner at once.
constexpr int MAX_WAITING_GAMES = 3;
constexpr size_t MATCHMADE_ID_BYTES = SERVER_ID_LENGTH / 2;
constexpr size_t HASH_LENGTH = 16;

std::string GetHash(const Json& value) {
    return EncodeHex(GetSha256(value.Write())).substr(0, HASH_LENGTH);
}

// A matchmade game has no id until its first turn has been taken.
bool GetIsUnnamed(const GameMetaData& metaData) {
    return metaData.GetIsMatchmade() && GetIsBlank(metaData.m_matchmadeID.value_or(""));
}

bool GetHasAllMatchmadeGames(Request& request) {
    return std::ranges::count_if(CoopGame::FindAllOf(request.m_database, request.m_userID), [&](const CoopGame& game) {
               return game.m_isMatchmade && game.GetIsRunning(request.m_now);
           }) >= MATCHMADE_GAMES_PER_ACCOUNT;
}

// Whether the game's seat was held lately, and let lapse, by this player or by an account that their address made.
bool GetIsRestingFrom(Request& request, const CoopGame& game) {
    if (game.m_matchedID.empty() || game.m_lockTime > request.m_now ||
        request.m_now >= game.m_lockTime + SEAT_REST_TIME)
        return false;
    return game.m_matchedID == request.m_userID ||
           request.m_database
               .Find("SELECT 1 FROM account_origins AS own CROSS JOIN account_origins AS held ON "
                     "held.address = own.address WHERE own.user = ? AND held.user = ?",
                     request.m_userID, game.m_matchedID)
               .has_value();
}

// The seat that was offered to this player, while it is held for them, or else one in the newest of the games that
// wait: the player who has just begun one is the likeliest to be there for its next turn. The newest few of each
// address come before the rest, so that one address's many keep no stranger from the games of others. Seats held for
// others are passed over, and so are those that this player's address let lapse lately, but however many games wait,
// only a few hundred are read; and none is offered while the accounts that this one's address made hold a few
// already, or to a player in as many games as one may be.
std::optional<CoopGame> FindSeatFor(Request& request) {
    Database& database = request.m_database;
    for (const CoopGame& game : CoopGame::FindOfferedTo(database, request.m_userID)) {
        if (game.GetIsExpired(request.m_now))
            game.Delete(database);
        else if (game.m_lockTime > request.m_now)
            return game;
    }
    if (GetHasAllMatchmadeGames(request))
        return std::nullopt;
    const auto held = CoopGame::FindOfferedFrom(database, request.m_userID);
    if (std::ranges::count_if(held, [&](const CoopGame& game) { return game.m_lockTime > request.m_now; }) >=
        SEATS_PER_ADDRESS)
        return std::nullopt;
    for (int reading = 0; reading < OFFER_READINGS; ++reading) {
        const auto games = CoopGame::FindLatestWaiting(database, request.m_userID, OFFERS_READ, reading * OFFERS_READ);
        for (const CoopGame& game : games) {
            if (game.GetIsExpired(request.m_now))
                game.Delete(database);
            else if (game.m_lockTime <= request.m_now && !GetIsRestingFrom(request, game))
                return game;
        }
        if (games.empty())
            break;
    }
    return std::nullopt;
}

// A hold is not renewed by asking again: the player who is offered their own seat keeps its time.
void HoldSeat(Request& request, CoopGame& game, const std::string& userID) {
    if (game.m_matchedID == userID && game.m_lockTime > request.m_now)
        return;
    game.m_matchedID = userID;
    game.m_lockTime = request.m_now + SEAT_LOCK_TIME;
    game.Store(request.m_database);
}

Json GetMatchmadeGame(Request& request) {
    if (const auto profile = ReadPlayerData(request))
        StoreProfile(request, *profile);
    auto game = FindSeatFor(request);
    if (!game)
        return ReplyWith(Json::Object());
    HoldSeat(request, *game, request.m_userID);
    return ReplyWith(game->GetReply(request));
}

Json GetGame(Request& request) {
    return ReplyWith(CoopGame::Open(request, CoopGame::ReadMetaData(request)).GetReply(request));
}

// A matchmade game leaves the list when it expires, or when it is over and its players have become friends.
bool GetIsListed(const GameMetaData& metaData, const Request& request) {
    const PlayerEntry* partner = metaData.GetOtherPlayer(request.m_userID);
    const bool isSuperseded = partner && partner->m_isFriend && metaData.m_state == GameMetaDataState::ENDED_GAME;
    return !metaData.GetIsMatchmade() || !(isSuperseded || metaData.GetIsGameExpired(request.m_now));
}

// With the game whose empty seat is held for this player, so that a stranger who looked and left may come back to it.
std::vector<CoopGame> FindGamesOf(Request& request) {
    std::vector<CoopGame> games = CoopGame::FindAllOf(request.m_database, request.m_userID);
    for (CoopGame& game : CoopGame::FindOfferedTo(request.m_database, request.m_userID)) {
        if (game.m_lockTime > request.m_now)
            games.push_back(std::move(game));
    }
    return games;
}

// The players of a games list, each read once however many of its games they sit in. The list holds the database while
// it reads their rows, and their profiles, which may be large, are read from their texts once it is free for others.
class ListedPlayers {
public:
    explicit ListedPlayers(Request& request) : m_request(request) {}

    // What the list's own choices need of the player: who they are to the viewer, with no profile.
    PlayerEntry Read(const std::string& userID) {
        auto [row, isNew] = m_rows.try_emplace(userID);
        if (isNew)
            row->second = ReadPlayerAsSeenBy(m_request.m_database, userID, m_request.m_userID);
        return row->second.m_seen;
    }

    // Gives each seated player their whole profile, read once for all the games that they sit in.
    void Complete(GameMetaData& metaData) {
        for (GameMetaData::Seat& seat : metaData.m_players) {
            if (!seat)
                continue;
            auto [entry, isNew] = m_entries.try_emplace(seat->m_userID);
            if (isNew)
                entry->second = m_rows.at(seat->m_userID).ToEntry();
            seat = entry->second;
        }
    }

private:
    Request& m_request;
    std::map<std::string, PlayerRow> m_rows;
    std::map<std::string, PlayerEntry> m_entries;
};

Json GetGamesList(Request& request) {
    Database& database = request.m_database;
    ListedPlayers players(request);
    const auto readSeat = [&](const std::string& userID) { return players.Read(userID); };
    std::vector<std::pair<std::string, GameMetaData>> listed;
    for (const CoopGame& game : FindGamesOf(request)) {
        if (GameMetaData metaData = game.GetMetaData(request, readSeat); GetIsListed(metaData, request))
            listed.emplace_back(game.m_key, std::move(metaData));
    }
    std::vector<GameMetaData> requested;
    for (const auto& row :
         database.Run("SELECT matchmade_id FROM friend_requests WHERE recipient = ?", request.m_userID))
        requested.push_back(CoopGame::Find(database, row[0].AsString()).value().GetMetaData(request, readSeat));
    // The players' profiles are read, and the list is written, while others have the database.
    request.Commit();

    Json::Array games;
    for (auto& [key, metaData] : listed) {
        players.Complete(metaData);
        const Json written = ToJsonValue(metaData);
        games.push_back(Json::Object{{"gameID", key}, {"hash", GetHash(written)}, {"gameMetaData", written}});
    }
    Json::Array requests;
    for (GameMetaData& metaData : requested) {
        players.Complete(metaData);
        requests.push_back(ToJsonValue(metaData));
    }

    Json reply = Json::Object{{"gameIds", std::move(games)}, {"friendRequests", std::move(requests)}};
    reply.Set("feedHash", GetHash(reply));
    return reply;
}

Json OnResultsViewed(Request& request) {
    const CoopGame game = CoopGame::Open(request, CoopGame::ReadMetaData(request));
    game.DeleteDocument(request.m_database, request.m_userID);
    return ReplyWith(game.GetReply(request));
}

void Abandon(Request& request, CoopGame game) {
    Database& database = request.m_database;
    if (game.m_seats[1].empty() && game.m_matchedID == request.m_userID) {
        // They never sat down: the seat is free for another, and rests from them as one whose hold lapsed.
        game.m_lockTime = std::min(game.m_lockTime, request.m_now);
    } else if (game.m_turnsRemaining > 0 && game.m_isMatchmade) {
        return game.Delete(database);
    } else if (game.m_turnsRemaining > 0) {
        game.m_turnsRemaining = 0;
        game.m_expiryTime.reset();
        game.DeleteDocument(database, "");
    }
    game.Store(database);
}

// Whether the player has a game besides that one whose empty seat any stranger may take.
bool GetIsWaitingElsewhere(Request& request, const std::string& userID, std::string_view besides) {
    return std::ranges::any_of(CoopGame::FindWaitingOf(request.m_database, userID), [&](const CoopGame& game) {
        return game.m_key != besides && !game.GetIsExpired(request.m_now) && game.m_lockTime <= request.m_now;
    });
}

// The game that this first turn began, if it has been sent before, and otherwise a new one.
CoopGame BeginMatchmadeGame(Request& request, const GameUpload& turn) {
    for (const CoopGame& game : CoopGame::FindAllOf(request.m_database, request.m_userID)) {
        if (game.m_isMatchmade && game.m_seats[0] == request.m_userID && game.m_lastTurns[0] == turn.m_digest)
            return game;
    }
    int waiting = 0;
    for (const CoopGame& game : CoopGame::FindWaitingOf(request.m_database, request.m_userID)) {
        if (game.GetIsExpired(request.m_now))
            game.Delete(request.m_database);
        else
            ++waiting;
    }
    Require(waiting < MAX_WAITING_GAMES && !GetHasAllMatchmadeGames(request), HttpStatus::CONFLICT);
    return {.m_key = MakeSecret(MATCHMADE_ID_BYTES), .m_isMatchmade = true, .m_seats = {request.m_userID, ""}};
}

bool GetIsSeated(const GameMetaData::Seat& seat, const std::string& userID) {
    return (seat ? seat->m_userID : "") == userID;
}

void CheckTurn(const CoopGame& game, int seat, const GameMetaData& metaData, const State& start, DateTime now) {
    for (int index = 0; index < 2; ++index) {
        Require(GetIsSeated(metaData.m_players[index], game.m_seats[index]) &&
                    GetIsSeated(start.m_players[index].m_playerEntry, game.m_seats[index]),
                HttpStatus::CONFLICT);
    }
    const bool follows = game.GetIsRunning(now)
                             ? game.m_activeSeat == seat && start.m_turnsRemaining == game.m_turnsRemaining
                             : start.GetTurnsElapsed() == 0;
    Require(follows && start.m_activePlayerIndex == seat, HttpStatus::CONFLICT);
    Require(metaData.m_currentScore >= 0 && metaData.m_turnsRemaining >= 0);
    if (game.GetIsRunning(now) && !game.m_endDigest.empty())
        Require(GetRulesDigest(start) == game.m_endDigest, HttpStatus::CONFLICT);
    if (game.GetIsRunning(now) && !game.m_endGenerator.empty())
        Require(GetGeneratorText(start) == game.m_endGenerator, HttpStatus::CONFLICT);
    else if (!game.GetIsRunning(now))
        Require(start.GetScore() == 0, HttpStatus::CONFLICT);
}

// What the metadata says of the turn is what the rules made of it.
void CheckReplay(int seat, const GameMetaData& metaData, const ReplayedGame& replay) {
    Require(replay.m_score == metaData.m_currentScore && replay.m_turnsRemaining == metaData.m_turnsRemaining &&
                metaData.m_activePlayerIndex == 1 - seat && replay.m_activePlayerIndex == metaData.m_activePlayerIndex,
            HttpStatus::CONFLICT);
}

void TakeTurn(Request& request, CoopGame& game, const GameMetaData& metaData, const GameUpload& turn) {
    Database& database = request.m_database;
    const int seat = game.GetSeat(request.m_userID);
    game.m_seats[seat] = request.m_userID;
    CheckTurn(game, seat, metaData, *turn.m_state, request.m_now);
    CheckReplay(seat, metaData, turn.m_replay.value());
    StoreProfile(request, *metaData.m_players[seat]);

    const std::string& partnerID = game.GetPartnerID(request.m_userID);
    const bool isLast = metaData.m_turnsRemaining == 0;
    Require(!isLast || !partnerID.empty());
    game.m_lastTurns[seat] = turn.m_digest;
    game.m_endDigest = turn.m_replay->m_endDigest;
    game.m_endGenerator = GetGeneratorText(*turn.m_state);
    game.m_activeSeat = 1 - seat;
    game.m_turnsRemaining = metaData.m_turnsRemaining;
    game.m_score = metaData.m_currentScore;
    game.m_gameApiVersion = metaData.m_gameApiVersion;
    game.m_expiryTime = (request.m_now + (game.m_isMatchmade ? MATCHMADE_TURN_TIME : FRIEND_TURN_TIME)).ToIsoString();
    if (isLast) {
        game.m_hasEnded = true;
        game.m_highScore = std::max(game.m_highScore, game.m_score);
        game.DeleteDocument(database, "");
    }
    game.StoreDocument(request, isLast ? partnerID : "", turn.m_document);
    game.Store(database);

    const std::string name = GetPlayerAsSeenBy(database, request.m_userID, partnerID).GetDisplayName();
    SendPush(request, partnerID, isLast ? "Game complete!" : "Your turn!",
             fmt::format("{} has {}.", name, isLast ? "played the last turn" : "taken their turn"),
             game.GetLink(request.m_userID));
}

Json InsertGameData(Request& request) {
    const GameMetaData metaData = CoopGame::ReadMetaData(request);
    Require(metaData.m_players.size() == 2);
    if (metaData.m_state == GameMetaDataState::ABANDONED) {
        if (!GetIsUnnamed(metaData))
            Abandon(request, CoopGame::Open(request, metaData));
        return ReplyDone();
    }
    const GameUpload turn = GameUpload::Read(request, metaData.m_players.size(), ReplayCoopUpload);
    CoopGame game = GetIsUnnamed(metaData) ? BeginMatchmadeGame(request, turn) : CoopGame::Open(request, metaData);
    const bool isNew = GetIsUnnamed(metaData) && game.m_lastTurns[0].empty();
    if (game.m_lastTurns[game.GetSeat(request.m_userID)] != turn.m_digest)
        TakeTurn(request, game, metaData, turn);
    // Two who look for a partner at once each find nobody, and begin a game. The second is offered the first's seat,
    // which their games list then shows, so that they find each other all the same; and the first, when that leaves
    // them no other game waiting for a stranger, is offered the second's, so that neither game waits for nobody.
    if (auto waiting = isNew ? FindSeatFor(request) : std::nullopt) {
        HoldSeat(request, *waiting, request.m_userID);
        if (const std::string& first = waiting->m_seats[0]; !GetIsWaitingElsewhere(request, first, waiting->m_key))
            HoldSeat(request, game, first);
    }
    return ReplyDone();
}

constexpr Route ROUTES[] = {{"GetMatchmadeGame", GetMatchmadeGame},
                            {"GetGame", GetGame},
                            {"GetGamesList", GetGamesList},
                            {"OnResultsViewed", OnResultsViewed},
                            {"InsertGameData", InsertGameData, true, LARGE_BODY}};

} // namespace

std::span<const Route> GetCoopRoutes() {
    return ROUTES;
}

} // namespace glyph
