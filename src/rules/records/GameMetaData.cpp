/*
 * Finds who sits where in a game, works out its state after a turn, and derives its key and save
 * file name. The lookups rest on two helpers: one searches for a seat's index, the other turns an
 * index into a player or null. Joining raises a flag, which the next full Update reads to choose
 * MATCHMAKING before it writes your profile into your seat. An empty file name means that there is
 * no file, so callers must check for it.
 */
#include "rules/records/GameMetaData.h"

#include "core/DateTime.h"
#include "core/Lists.h"
#include "core/Log.h"
#include "core/Record.h"
#include "core/ServiceProtocol.h"
#include "core/TextFunctions.h"

namespace glyph {
namespace {

const KnownPlainType<GameMetaData> KNOWN("GameMetaData");

using Seat = GameMetaData::Seat;

// How much longer a result that has not been seen is kept.
constexpr std::chrono::days RESULT_GRACE(7);

bool GetIsSeatOf(const Seat& seat, std::string_view userID) {
    return seat && seat->m_userID == userID;
}

int FindSeat(const std::vector<Seat>& seats, const auto& predicate) {
    const auto found = std::ranges::find_if(seats, predicate);
    return found != seats.end() ? static_cast<int>(found - seats.begin()) : -1;
}

// The pointer leads into the list of seats, so adding a player can leave it dangling.
const PlayerEntry* GetSeated(const std::vector<Seat>& seats, int index) {
    return GetInsideBounds(seats, index) && seats[index] ? &*seats[index] : nullptr;
}

std::string FormatFileName(std::string_view prefix, std::string_view id) {
    return GetIsSafeID(id) ? fmt::format("Save_{}{}.json", prefix, id) : std::string();
}

// The ids come from the server, or from whoever answers in its place. One of another form could name another file,
// such as the installed save or a game of a mode.
std::string FormatFileNameForID(std::string_view prefix, std::string_view id) {
    return GetIsServerID(id) ? FormatFileName(prefix, id) : std::string();
}

} // namespace

void GameMetaData::Describe(RecordTable<GameMetaData>& table) {
    table.Field("players", &GameMetaData::m_players)
        .Field("currentScore", &GameMetaData::m_currentScore)
        .Field("highScore", &GameMetaData::m_highScore)
        .Field("activePlayerIndex", &GameMetaData::m_activePlayerIndex)
        .Field("state", &GameMetaData::m_state)
        .Field("turnsRemaining", &GameMetaData::m_turnsRemaining)
        .Field("apiNumber", &GameMetaData::m_gameApiVersion)
        .Field("matchmadeID", &GameMetaData::m_matchmadeID)
        .Field("expiryTime", &GameMetaData::m_expiryTime);
}

void GameMetaData::AddPlayer(Seat player, std::string_view yourID) {
    // Must come before the move, after which the player's id can no longer be relied on. Adding
    // someone else later does not lower the flag.
    m_justJoinedGame |= GetIsSeatOf(player, yourID);
    m_players.push_back(std::move(player));
}

void GameMetaData::SetPlayer(const PlayerEntry& player, int index, std::string_view yourID) {
    m_justJoinedGame |= !m_players.at(index) && player.m_userID == yourID;
}

int GameMetaData::GetPlayerIndex(std::string_view yourID) const {
    // With two seats you get 1 even while that seat is empty, which lets Update fill it when you
    // join a partner in seat 0. A stranger gets 1 as well, so the answer does not prove that you
    // are seated.
    if (m_players.size() == 2)
        return GetIsSeatOf(m_players[0], yourID) ? 0 : 1;
    return FindSeat(m_players, [&](const Seat& seat) { return GetIsSeatOf(seat, yourID); });
}

int GameMetaData::GetPlayerIndex(const PlayerEntry* player) const {
    return FindSeat(m_players, [&](const Seat& seat) { return player ? GetIsSeatOf(seat, player->m_userID) : !seat; });
}

// An empty seat counts as not yours: with you in seat 0 and seat 1 vacant this gives 1, while
// GetOtherPlayer gives null.
int GameMetaData::GetOtherPlayerIndex(std::string_view yourID) const {
    return FindSeat(m_players, [&](const Seat& seat) { return !GetIsSeatOf(seat, yourID); });
}

const PlayerEntry* GameMetaData::GetOtherPlayer(std::string_view yourID) const {
    return GetSeated(m_players, !m_players.empty() && GetIsSeatOf(m_players[0], yourID) ? 1 : 0);
}

// Searches the seats itself, since GetPlayerIndex would answer 1 for a stranger to a two-seat
// game.
const PlayerEntry* GameMetaData::GetYourPlayer(std::string_view yourID) const {
    return GetSeated(m_players, FindSeat(m_players, [&](const Seat& seat) { return GetIsSeatOf(seat, yourID); }));
}

bool GameMetaData::GetIsMatchmade() const {
    // The null picks the pointer overload, which looks for an empty seat. A game that still waits
    // for a player thus counts as matchmade before it has an id.
    return !m_matchmadeID.value_or("").empty() || GetPlayerIndex(nullptr) >= 0;
}

std::string GameMetaData::GetGameKey() const {
    if (m_matchmadeID && !GetIsBlank(*m_matchmadeID))
        return *m_matchmadeID;

    const auto getID = [this](int index) {
        const PlayerEntry* player = GetSeated(m_players, index);
        return player && !GetIsBlank(player->m_userID) ? player->m_userID : std::string();
    };
    if (m_players.size() != 2) {
        const PlayerEntry* first = GetSeated(m_players, 0);
        return first ? first->m_userID : std::string();
    }
    const std::string first = getID(0);
    return GetFriendsGameKey(first, first.empty() ? std::string() : getID(1));
}

bool GameMetaData::GetIsGameExpired(DateTime now) const {
    const auto expiry = FromJSTime(m_expiryTime.value_or(""));
    // During RESULT_WAITING, an expiry on the 1st holds until the same time on the 8th. A time
    // that cannot be read never expires the game.
    return expiry && (m_state == GameMetaDataState::RESULT_WAITING ? *expiry + RESULT_GRACE : *expiry) < now;
}

void GameMetaData::Update(int64_t score, int turnsRemaining, int activePlayerIndex, const PlayerEntry& you) {
    using enum GameMetaDataState;
    Log::Info("GameMetaData update: activePlayerID{}->{}", m_activePlayerIndex, activePlayerIndex);
    m_currentScore = score;
    m_activePlayerIndex = activePlayerIndex;
    m_turnsRemaining = turnsRemaining;

    // The order matters: a fresh join, or an update of a matchmade NEW_GAME, wins even with no
    // turns left. If you have no seat yet, GetYourPlayer gives null, and the active index is
    // compared with the first empty seat.
    if (m_justJoinedGame || (m_state == NEW_GAME && GetIsMatchmade()))
        m_state = MATCHMAKING;
    else if (turnsRemaining <= 0)
        m_state = NEW_GAME;
    else
        m_state = activePlayerIndex == GetPlayerIndex(GetYourPlayer(you.m_userID)) ? YOUR_TURN : THEIR_TURN;
    // Comes last because it may fill the empty seat that GetIsMatchmade looks for above.
    Update(you);
}

void GameMetaData::Update(const PlayerEntry& you) {
    if (const int seat = GetPlayerIndex(you.m_userID); seat >= 0)
        m_players[seat] = you;
    m_gameApiVersion = GAME_API_VERSION;
}

// The ids are compared as text, so "u9" and "u10" give "u10,u9" whichever is passed first.
std::string GetFriendsGameKey(std::string_view oneID, std::string_view otherID) {
    return fmt::format("{},{}", std::min(oneID, otherID), std::max(oneID, otherID));
}

std::string GetSaveFileName(const GameMetaData* gameMetaData, GameMode gameMode, std::string_view yourID) {
    if (!GetIsCoopMode(gameMode) || GetIsPuzzleMode(gameMode))
        return FormatFileName("", ToString(gameMode));

    const PlayerEntry* partner = gameMetaData ? gameMetaData->GetOtherPlayer(yourID) : nullptr;
    if (!partner || partner->m_userID.empty())
        return {};
    if (!gameMetaData->GetIsMatchmade())
        return FormatFileNameForID("", partner->m_userID);
    if (gameMetaData->m_state == GameMetaDataState::MATCHMAKING)
        return {};
    return FormatFileNameForID("", gameMetaData->m_matchmadeID.value_or(""));
}

// The prefix keeps this file apart from the co-op game with the same friend, which is named by the
// bare id.
std::string GetMultiplayerSaveFileName(std::string_view otherPlayerID) {
    return FormatFileNameForID("Multiplayer_", otherPlayerID);
}

} // namespace glyph
