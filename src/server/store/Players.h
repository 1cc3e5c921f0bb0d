// Players as the caller of a request may know them. Every name that leaves the server goes through here: a stranger
// gets one only with its owner's consent.
#pragma once

#include "rules/records/PlayerEntry.h"
#include "server/Request.h"

namespace glyph {

class RandomSource;

// Shown in place of a name that the viewer may not have.
constexpr std::string_view HIDDEN_NAME = "Anonymous";

// Whether letters with no blanks among them read as a stand-in that the game shows for a name, whatever their case: the
// one for a hidden name, or for a partner who has none. Cyrillic and Greek letters that look like Latin ones read as
// those, and a capital I as an l.
bool GetReadsAsStandIn(std::u32string_view letters);

// Such as "Plucky Walrus".
std::string MakeUpName(RandomSource& random);

// More friends than a player keeps in touch with; each is a game in every games list that the player asks for.
constexpr int FRIENDS_PER_ACCOUNT = 100;

bool GetAreFriends(Database& database, std::string_view oneID, std::string_view otherID);
// Whether the player may make no more friends.
bool GetHasAllFriends(Database& database, std::string_view userID);

// A player as the viewer may see them, as the database holds them: the profile, which may be large, is kept as its
// text, to be read once the database is free for others.
struct PlayerRow {
    PlayerEntry ToEntry() const;

    // What the server says of the player itself: their id, name, consent, friendship and last sign-in.
    PlayerEntry m_seen;
    std::optional<std::string> m_profile;
};

PlayerRow ReadPlayerAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID);
// The name is empty when the viewer may not have it.
PlayerEntry GetPlayerAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID);
// The same name, or a stand-in for it.
std::string GetNameAsSeenBy(Database& database, std::string_view userID, std::string_view viewerID);
// A stored game document, with its players' names as the caller may have them.
Json GetDocumentAsSeen(Request& request, std::string_view document);
// The same, written. One asked for again with the same names is not made again.
std::string WriteDocumentAsSeen(Request& request, const std::string& document);

// The caller's "PlayerData", which a client leaves out when it could not write it.
std::optional<PlayerEntry> ReadPlayerData(const Request& request);
// Holds a profile that others will see to what the game's tables can give. A level, character, upgrade, look,
// statistic or text that no play makes is refused; experience past what its level spans, a count below nothing and a
// sign-in time yet to come, which a damaged but genuine profile may hold, are brought within them.
void HoldProfile(PlayerEntry& profile, DateTime now);
// Keeps what the caller says of themselves, once checked. Their id and name are not theirs to say here.
void StoreProfile(Request& request, const PlayerEntry& profile);
void StoreConsent(Request& request, bool consents);

// The devices that an account may have registered for messages: a new one takes the place of the one that asked for
// its messages, or was registered, longest ago.
constexpr int DEVICES_PER_ACCOUNT = 8;
// The latest messages about so many links wait for a device; an older one, or one past its lifetime, is dropped.
constexpr int MESSAGES_PER_DEVICE = 16;
// An older message would only repeat what the games list has said since.
constexpr std::chrono::seconds MESSAGE_LIFETIME = std::chrono::minutes(10);

// Leaves a message for each of the user's devices, and drops those that have waited past their number or lifetime.
void SendPush(Request& request, std::string_view userID, std::string_view title, std::string_view body,
              std::string_view link);

} // namespace glyph
