// The codes and small records that the game server and its clients exchange.
#pragma once

#include "core/Enum.h"
#include "core/RecordFwd.h"

namespace glyph {

// Sent with every request, as "apiKey".
constexpr int CLIENT_API_VERSION = 36;

// Which of the server's installations the game speaks to. Its name, in lower case, ends the storage buckets' names.
NAMED_ENUM(Environment, DEV, PROD);

// Game documents and replays are fetched with a plain GET from the server's storage, at the addresses that its replies
// give: a path under a bucket.
constexpr std::string_view STORAGE_FOLDER = "storage";
constexpr std::string_view GAME_BUCKET = "glyphtumble_multiplayerdata_";
constexpr std::string_view REPLAY_BUCKET = "glyphtumble_replaydata_";
// A path that holds this is a replay's, and the mark is not part of its name in the bucket.
constexpr std::string_view REPLAY_MARK = "/replays/";
std::string GetBucketName(std::string_view bucket, Environment environment);

NAMED_ENUM(InviteResultState, SUCCESS, FAIL_INTERNAL_SERVER_ERROR, FAIL_ALREADY_FRIENDS, FAIL_FRIENDED_YOURSELF,
           FAIL_INVITE_LINK_FULL, FAIL_FRIEND_DOESNT_EXIST, FAIL_ALREADY_INVITED, SUCCESS_INVITE_SENT);

// Sent by name, so the spelling of the last one stands.
NAMED_ENUM(WordSuggestionCategory, ADD_WORD, REMOVE_WORD_NOT_A_WORD, REMOVE_WORD_VULGAR, REMOVE_WORD_OFFSENSIVE);

// How a friend request or an invitation ended, and who the other player is.
struct InviteLinkResult {
    static void Describe(RecordTable<InviteLinkResult>& table);

    // Looks under "data" when there is one. A reply with no "result" is FAIL_INTERNAL_SERVER_ERROR.
    static InviteLinkResult ReadReply(std::string_view reply);

    InviteResultState m_result = InviteResultState::FAIL_INTERNAL_SERVER_ERROR;
    std::string m_userID;
    std::string m_displayName;
    // The finished matchmade game that the friendship takes the place of.
    std::string m_matchmadeID;
};

} // namespace glyph
