// Two players become friends by an invitation link, or when the partners of a matchmade game both ask.
#include "core/Record.h"
#include "core/Secrets.h"
#include "rules/records/ServerRecords.h"
#include "server/actions/Routes.h"
#include "server/store/CoopGame.h"
#include "server/store/Players.h"

#include <fmt/core.h>

namespace glyph {
namespace {

using enum InviteResultState;

constexpr size_t INVITATION_BYTES = 8;
// A link works while its count is below this. The use that finds 19 raises it to 20; the next is
// refused, and CreateInviteLink then stops handing that link out and makes another.
constexpr int INVITATION_USES = 20;

CoopGame OpenGame(Request& request) {
    return CoopGame::Open(request, CoopGame::ReadMetaData(request));
}

// Clients read it in both places, and a result of 0 must be written.
Json ReplyWithResult(Request& request, InviteResultState result, const std::string& otherID = {},
                     const std::string& matchmadeID = {}) {
    // Results that concern no other player carry an empty id, and then no name is looked up.
    const std::string name = otherID.empty() ? "" : GetNameAsSeenBy(request.m_database, otherID, request.m_userID);
    Json reply = ToJsonValue(InviteLinkResult{result, otherID, name, matchmadeID}, JsonForm::COMPLETE);
    // The copy is made before "data" is set, so the inner object holds the result's fields but no
    // "data" of its own.
    reply.Set("data", Json(reply));
    return reply;
}

// Checks nothing itself: callers must first have found that the two are not friends yet and that
// both have room.
void MakeFriends(Request& request, const std::string& otherID, int64_t highScore) {
    CoopGame game = CoopGame::BetweenFriends(request.m_userID, otherID);
    game.m_highScore = highScore;
    game.Store(request.m_database);
    // Both ids stand in both lists, so a request is removed whichever of the two sent it. One may
    // also be pending when they become friends by a link instead.
    request.m_database.Run("DELETE FROM friend_requests WHERE sender IN (?1, ?2) AND recipient IN (?1, ?2)",
                           request.m_userID, otherID);
    // The viewer is the recipient here, so the caller's name is looked up as the other player sees
    // it, the reverse of ReplyWithResult.
    SendPush(request, otherID, "Friend Added",
             GetNameAsSeenBy(request.m_database, request.m_userID, otherID) + " is now your friend.",
             game.GetLink(request.m_userID));
}

// The caller's game that has the "matchmadeID", or else one with the "friendID".
std::optional<CoopGame> FindSharedGame(Request& request) {
    // When a body has both, "friendID" decides and "matchmadeID" is not read.
    const bool isByPartner = request.m_body.Find("friendID") != nullptr;
    const std::string& id = request.GetText(isByPartner ? "friendID" : "matchmadeID");
    // Only the caller's own games are searched, so the id of a game between two others finds
    // nothing.
    for (const CoopGame& game : CoopGame::FindAllOf(request.m_database, request.m_userID)) {
        // A game whose second seat is empty has no partner to befriend, and is passed over before
        // its partner is asked for.
        if (!game.m_seats[1].empty() && id == (isByPartner ? game.GetPartnerID(request.m_userID) : game.m_key))
            return game;
    }
    return std::nullopt;
}

// The first to ask leaves a request, and the second finds it and completes the friendship. If A
// asks, a row with recipient B and sender A is stored; when B asks, the lookup for recipient B and
// sender A succeeds.
Json AddFriend(Request& request) {
    Database& database = request.m_database;
    const auto game = FindSharedGame(request);
    if (!game)
        return ReplyWithResult(request, FAIL_FRIEND_DOESNT_EXIST);
    const std::string& otherID = game->GetPartnerID(request.m_userID);
    if (GetAreFriends(database, request.m_userID, otherID))
        return ReplyWithResult(request, FAIL_ALREADY_FRIENDS, otherID);

    if (database.Find("SELECT 1 FROM friend_requests WHERE recipient = ? AND sender = ?", request.m_userID, otherID)) {
        // Room is checked only once both have asked. The request is kept on this failure, so
        // asking again succeeds after a place is freed.
        if (GetHasAllFriends(database, request.m_userID) || GetHasAllFriends(database, otherID))
            return ReplyWithResult(request, FAIL_INVITE_LINK_FULL, otherID);
        MakeFriends(request, otherID, game->m_highScore);
        // A client that is given the id changes the game's seats, which must not happen while it runs.
        return ReplyWithResult(request, SUCCESS, otherID, game->GetIsRunning(request.m_now) ? "" : game->m_key);
    }
    // A row comes back only when one was inserted, so asking twice is answered as already invited
    // and sends no second push.
    if (!database.Find("INSERT OR IGNORE INTO friend_requests VALUES (?, ?, ?) RETURNING 1", otherID, request.m_userID,
                       game->m_key))
        return ReplyWithResult(request, FAIL_ALREADY_INVITED, otherID);
    SendPush(request, otherID, "Friend Request", "Your partner would like to be your friend.",
             game->GetLink(request.m_userID));
    return ReplyWithResult(request, SUCCESS_INVITE_SENT, otherID);
}

// A request whose game has gone since the caller's list was sent has gone with it, and so is declined already.
Json DeleteFriendInvite(Request& request) {
    const auto game = CoopGame::Find(request.m_database, CoopGame::ReadMetaData(request).GetGameKey());
    // Only the request that the partner sent to the caller is removed; one that the caller sent
    // stays.
    if (game && game->GetSeat(request.m_userID) >= 0) {
        request.m_database.Run("DELETE FROM friend_requests WHERE recipient = ? AND sender = ?", request.m_userID,
                               game->GetPartnerID(request.m_userID));
    }
    return ToJsonValue(SUCCESS);
}

Json DeleteFriendship(Request& request) {
    const CoopGame game = OpenGame(request);
    // Being matched to a seat is not enough.
    Require(game.m_seats[game.GetSeat(request.m_userID)] == request.m_userID, HttpStatus::FORBIDDEN);
    // MakeFriends records a friendship by storing a game, so deleting that game is what ends it,
    // for both players.
    game.Delete(request.m_database);
    return ReplyDone();
}

Json FindFriends(Request& request) {
    // A set, since the caller may share several games with one partner, who is to be listed once.
    OrderedSet<std::string> partners;
    for (const CoopGame& game : CoopGame::FindAllOf(request.m_database, request.m_userID)) {
        if (!game.m_seats[1].empty())
            partners.insert(game.GetPartnerID(request.m_userID));
    }
    Json::Array players;
    for (const std::string& userID : partners)
        players.push_back(ToJsonValue(GetPlayerAsSeenBy(request.m_database, userID, request.m_userID)));
    return Json::Object{{"availableFriends", std::move(players)}};
}

// A player keeps one link until it is used up.
Json CreateInviteLink(Request& request) {
    Database& database = request.m_database;
    auto invitation =
        database.Find("SELECT id FROM invitations WHERE user = ? AND uses < ?", request.m_userID, INVITATION_USES);
    if (!invitation) {
        // Returns the id as the SELECT above does, so the reply reads either row the same way. The
        // used-up row is left in place.
        invitation = database.Find("INSERT INTO invitations (id, user) VALUES (?, ?) RETURNING id",
                                   MakeSecret(INVITATION_BYTES), request.m_userID);
    }
    return Json::Object{{"inviteID", fmt::format("glyphtumble://invite?link={}&player={}", (*invitation)[0].AsString(),
                                                 request.m_userID)}};
}

// A use is counted only after every check has passed, so opening one's own link, or a friend's,
// costs its owner nothing.
Json UseInviteLink(Request& request) {
    Database& database = request.m_database;
    const std::string& id = request.GetText("inviteID");
    const auto invitation = database.Find("SELECT user, uses FROM invitations WHERE id = ?", id);
    if (!invitation)
        return ReplyWithResult(request, FAIL_FRIEND_DOESNT_EXIST);
    const std::string& otherID = (*invitation)[0].AsString();
    if (otherID == request.m_userID)
        return ReplyWithResult(request, FAIL_FRIENDED_YOURSELF);
    if (GetAreFriends(database, request.m_userID, otherID))
        return ReplyWithResult(request, FAIL_ALREADY_FRIENDS, otherID);
    // Comes after the friendship check, so a friend who opens a used-up link is told of the
    // friendship instead.
    if ((*invitation)[1].AsInt() >= INVITATION_USES || GetHasAllFriends(database, otherID) ||
        GetHasAllFriends(database, request.m_userID))
        return ReplyWithResult(request, FAIL_INVITE_LINK_FULL);

    database.Run("UPDATE invitations SET uses = uses + 1 WHERE id = ?", id);
    // No earlier game lies behind a link, so the high score starts at 0, where AddFriend carries
    // over that of the shared game.
    MakeFriends(request, otherID, 0);
    return ReplyWithResult(request, SUCCESS, otherID);
}

constexpr Route ROUTES[] = {
    {"AddFriend", AddFriend},     {"DeleteFriendInvite", DeleteFriendInvite}, {"DeleteFriendship", DeleteFriendship},
    {"FindFriends", FindFriends}, {"CreateInviteLink", CreateInviteLink},     {"UseInviteLink", UseInviteLink}};

} // namespace

// The array has static storage, so the span stays valid after the return.
std::span<const Route> GetFriendRoutes() {
    return ROUTES;
}

} // namespace glyph
