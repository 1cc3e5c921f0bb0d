/*
 * Sends the friend requests, removals and invitations to the server and acts on the replies.
 * Adding a friend, from a match, by user id or by invite link, ends in OnInviteUsed, which reads
 * the result and tells the player. When the new friend is the partner in the cached matchmade
 * game, that game's data is changed into a game between friends. Who is already a friend is judged
 * from the cached games list, and requests still open from a list in the save.
 */
#include "online/games/Friends.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"

namespace glyph {
namespace {

constexpr std::string_view FRIEND_REQUESTS_KEY = "friendRequests";

// A scheme, "://", and then something that is all visible ASCII.
bool GetIsAbsoluteUrl(std::string_view text) {
    constexpr std::string_view SEPARATOR = "://";
    const size_t schemeEnd = text.find(SEPARATOR);
    return schemeEnd != text.npos && GetIsSafeID(text.substr(0, schemeEnd)) &&
           text.size() > schemeEnd + SEPARATOR.size() &&
           std::ranges::all_of(text, [](char character) { return character > ' ' && character <= '~'; });
}

} // namespace

bool Friends::GetHasFriend(std::string_view userID) const {
    // There is no list of friends to search: a friend is someone whose game with the player, found
    // by its key, is in the cached list.
    const std::string key = m_hub.m_games.GetTemporaryMetaData(std::string(userID)).GetGameKey();
    return !GetIsBlank(userID) && GamesListCache(m_hub.m_progress.m_prefs).GetHasGame(key);
}

bool Friends::GetCanAddFriend(const GameMetaData& gameMetaData, const PlayerEntry* playerEntry) const {
    // The null check comes first, so callers may pass the result of GetOtherPlayer as it is.
    if (!playerEntry || playerEntry->m_userID.empty() || playerEntry->m_isFriend || !gameMetaData.GetIsMatchmade() ||
        GetHasFriend(playerEntry->m_userID))
        return false;
    const auto requests = DeserializeObject<Json>(m_hub.m_progress.m_save.GetString(FRIEND_REQUESTS_KEY));
    // A missing or unreadable list, or one that is not an array, counts as holding no requests and
    // does not block a new one.
    return !requests || !requests->GetIsArray() ||
           std::ranges::count(requests->AsArray(), Json(playerEntry->m_userID)) == 0;
}

void Friends::SendFriendRequest(const GameMetaData& gameMetaData, OnWebRequest callback) {
    const PlayerEntry* player = gameMetaData.GetOtherPlayer(m_hub.m_account.GetUserID());
    if (GetCanAddFriend(gameMetaData, player)) {
        Log::Info("Adding friend: {}", Log::WITHHELD);
        // The match's id is sent in place of the other player's, unlike in the overload below,
        // which sends the user id and makes none of these checks.
        AddFriend("matchmadeID", gameMetaData.m_matchmadeID.value_or(""), std::move(callback));
    } else if (callback) {
        callback(false, "Cannot add friend " + (player ? player->GetDisplayName() : ""));
    }
}

void Friends::SendFriendRequest(const PlayerEntry& player, OnWebRequest callback) {
    AddFriend("friendID", player.m_userID, std::move(callback));
}

void Friends::AddFriend(std::string_view key, std::string_view id, OnWebRequest callback) {
    m_hub.m_actions.Send("AddFriend", {{std::string(key), id}}, true,
                         [this, callback](bool success, const std::string& text) {
                             // The caller hears first, with the raw reply, and OnInviteUsed then
                             // interprets it. A true success here means that the request went
                             // through, while the reply may still hold a refusal.
                             if (callback)
                                 callback(success, text);
                             OnInviteUsed(success, text);
                         });
}

void Friends::DeleteFriendInvite(const GameMetaData& gameMetaData, OnWebRequest callback) {
    m_hub.m_actions.Send("DeleteFriendInvite", {{"gameMetaData", ToJsonValue(gameMetaData)}}, true,
                         std::move(callback));
}

void Friends::DeleteFriendship(const GameMetaData& gameMetaData, OnWebRequest callback) {
    m_hub.m_actions.Send("DeleteFriendship", {{"gameMetaData", ToJsonValue(gameMetaData)}}, true, std::move(callback));
}

void Friends::FindFriends(std::function<void(const Json&)> onFound) {
    m_hub.m_actions.Send("FindFriends", {}, true, [this, onFound](bool success, const std::string& text) {
        // onFound is not called when the request fails or its reply cannot be parsed, so a caller
        // must not wait on it to learn of a failure.
        if (!success)
            return;
        // The reply names players, so a failure is logged by its size alone.
        if (const auto reply = DeserializeObject<Json>(text, "the friends found"))
            onFound((*reply)["availableFriends"]);
        else
            m_hub.ErrorLog(fmt::format("FindFriendsRoutine: Unable to parse the {} bytes returned", text.size()));
    });
}

void Friends::CreateInviteLink(OnWebRequest inviteCallback, bool displayLoadScreen) {
    m_hub.m_actions.Send("CreateInviteLink", {}, displayLoadScreen,
                         std::bind_front(&Friends::CreateInviteLinkRequest, this, std::move(inviteCallback)));
}

void Friends::CreateInviteLinkRequest(const OnWebRequest& inviteCallback, bool requestSuccess,
                                      const std::string& output) {
    std::string text = output;
    if (requestSuccess) {
        // The link is the "inviteID" string of a JSON reply. If there is none, the reply's own
        // text stands, so a bare address is accepted too.
        if (const Json link = DeserializeObject<Json>(output).value_or(Json())["inviteID"]; link.GetIsString())
            text = link.AsString();
    }
    // A request that succeeded still counts as failed when its text is no absolute address, and
    // the callback then gets that text with false.
    const bool success = requestSuccess && GetIsAbsoluteUrl(text);
    if (!success)
        m_hub.ErrorLog("CreateInviteLink failed: " + text);
    if (inviteCallback)
        inviteCallback(success, text);
}

void Friends::AddFriendFromInviteLink(std::string_view friendLinkID) {
    Log::Info("Using invite link: {}", friendLinkID);
    m_hub.m_actions.Send("UseInviteLink", {{"inviteID", friendLinkID}}, true,
                         std::bind_front(&Friends::OnInviteUsed, this));
}

void Friends::OnInviteUsed(bool success, const std::string& text) {
    // A failed request ends here without a message; the results below come from replies that did
    // arrive.
    if (!success)
        return;
    const InviteLinkResult reply = InviteLinkResult::ReadReply(text);
    // An invitation that was sent still awaits its answer, so the cached game is left alone. It is
    // changed only on SUCCESS, when the friendship stands.
    if (reply.m_result == InviteResultState::SUCCESS_INVITE_SENT) {
        m_hub.m_notifications.OnNotificationReceived({"Request Sent", "Friend request sent!"});
    } else if (reply.m_result == InviteResultState::SUCCESS) {
        BefriendCachedPartner(reply.m_matchmadeID);
        m_hub.m_notifications.OnNotificationReceived({"Friend Added", "Friend added to your friends list."});
    } else {
        m_hub.DisplayLoadError("Error adding friend: " + ToString(reply.m_result));
    }
}

// So that playing again from the results starts a game between friends, whose seats are in the order of their ids.
void Friends::BefriendCachedPartner(std::string_view matchmadeID) {
    const auto cached = m_hub.m_host.GetCachedGameData();
    // Points into the cached game's data, so the changes below are made to the host's game and not
    // to a copy of it.
    GameMetaData* metaData = cached ? cached->m_gameMetaData.get() : nullptr;
    const std::string yourID = m_hub.m_account.GetUserID();
    // Leaves the game alone unless it is the very match the reply names and has another player in
    // it. The id has to be compared before it is reset below.
    if (!metaData || matchmadeID.empty() || metaData->m_matchmadeID != matchmadeID || !metaData->GetOtherPlayer(yourID))
        return;
    // An empty seat sorts as an empty id and so comes first: seats of "b", none and "a" become
    // none, "a" and "b".
    std::ranges::sort(metaData->m_players, {}, [](const auto& seat) { return seat ? seat->m_userID : ""; });
    metaData->m_matchmadeID.reset();
    for (GameMetaData::Seat& seat : metaData->m_players) {
        // Your own seat is passed over, so the mark goes to the other player alone.
        if (seat && seat->m_userID != yourID)
            seat->m_isFriend = true;
    }
}

} // namespace glyph
