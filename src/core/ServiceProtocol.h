// What the sign-in service and its clients must agree on.
#pragma once

#include "core/Enum.h"
#include "core/RecordFwd.h"

#include <vector>

namespace glyph {

constexpr std::string_view ANONYMOUS_PROVIDER_ID = "anonymous";
constexpr std::string_view EMAIL_PROVIDER_ID = "password";
constexpr std::string_view PLAY_GAMES_PROVIDER_ID = "playgames";
constexpr std::string_view GAME_CENTER_PROVIDER_ID = "gamecenter";

// The members of a request that say who sends it.
constexpr std::string_view CALLER_ID_KEY = "uid";
constexpr std::string_view TOKEN_ID_KEY = "idToken";

// The ids that the server makes, of players and of matchmade games: this many lower-case hexadecimal digits.
constexpr size_t SERVER_ID_LENGTH = 24;
bool GetIsServerID(std::string_view id);

// A shorter password is refused as WEAK_PASSWORD. The service counts bytes, and a form may count characters.
constexpr size_t MIN_PASSWORD_LENGTH = 5;

// A refusal is sent as its name, under "error". TOO_MANY_ATTEMPTS is for wrong passwords alone; TOO_MANY_SIGN_INS is
// for an address that has signed in or made accounts too often lately, whoever it was, and SERVER_BUSY for a password
// that could not be checked in time.
NAMED_ENUM(AuthErrorCode, NETWORK_REQUEST_FAILED, NO_SIGNED_IN_USER, INVALID_CREDENTIAL, INVALID_EMAIL, WEAK_PASSWORD,
           ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS, EMAIL_ALREADY_IN_USE, PROVIDER_ALREADY_LINKED,
           CREDENTIAL_ALREADY_IN_USE, TOO_MANY_ATTEMPTS, TOO_MANY_SIGN_INS, SERVER_BUSY);

// A user of the sign-in service, as it describes them to their devices.
struct AuthUser {
    static void Describe(RecordTable<AuthUser>& table);

    bool GetHasProvider(std::string_view providerID) const;
    bool GetIsAnonymous() const { return GetHasProvider(ANONYMOUS_PROVIDER_ID); }

    std::string m_userID;
    std::string m_displayName;
    // In lower case.
    std::string m_email;
    // Only "anonymous" for a user who has no other.
    std::vector<std::string> m_providerIDs;
};

} // namespace glyph
