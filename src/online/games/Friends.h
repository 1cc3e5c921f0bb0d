// Friend requests, invitation links, and ending a friendship. Every request here but an invitation link's shows the
// overlay. A result is announced by a pop-up or on the overlay, and the games list is refreshed.
#pragma once

#include "online/requests/RequestPipeline.h"
#include "rules/records/GameMetaData.h"

namespace glyph {

class Friends {
public:
    explicit Friends(OnlineManager& hub) : m_hub(hub) {}

    // By the cached games list.
    bool GetHasFriend(std::string_view userID) const;
    // The player may be null.
    bool GetCanAddFriend(const GameMetaData& gameMetaData, const PlayerEntry* playerEntry) const;

    // Asks the partner of a matchmade game, or accepts their request. See InviteLinkResult::ReadReply.
    void SendFriendRequest(const GameMetaData& gameMetaData, OnWebRequest callback);
    // The same for a player whom FindFriends listed.
    void SendFriendRequest(const PlayerEntry& player, OnWebRequest callback);
    // The reply is an InviteResultState's bare number.
    void DeleteFriendInvite(const GameMetaData& gameMetaData, OnWebRequest callback);
    // Or a matchmade game.
    void DeleteFriendship(const GameMetaData& gameMetaData, OnWebRequest callback);

    // Calls back only on success, with an array of PlayerEntry: friends, and the partners of matchmade games.
    void FindFriends(std::function<void(const Json& availableFriends)> onFound);

    // On success the callback's text is the link.
    void CreateInviteLink(OnWebRequest inviteCallback, bool displayLoadScreen);
    void AddFriendFromInviteLink(std::string_view friendLinkID);

private:
    void AddFriend(std::string_view key, std::string_view id, OnWebRequest callback);
    void OnInviteUsed(bool success, const std::string& text);
    void BefriendCachedPartner(std::string_view matchmadeID);
    void CreateInviteLinkRequest(const OnWebRequest& inviteCallback, bool requestSuccess, const std::string& output);

    OnlineManager& m_hub;
};

} // namespace glyph
