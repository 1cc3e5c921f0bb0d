// What the sign-in service and its clients must agree on.
#pragma once

#include "core/Enum.h"

namespace glyph {

constexpr std::string_view ANONYMOUS_PROVIDER_ID = "anonymous";
constexpr std::string_view EMAIL_PROVIDER_ID = "password";
constexpr std::string_view PLAY_GAMES_PROVIDER_ID = "playgames";
constexpr std::string_view GAME_CENTER_PROVIDER_ID = "gamecenter";

// The members of a request that say who sends it.
constexpr std::string_view CALLER_ID_KEY = "uid";
constexpr std::string_view TOKEN_ID_KEY = "idToken";

// A shorter password is refused as WEAK_PASSWORD. The service counts bytes, and a form may count characters.
constexpr size_t MIN_PASSWORD_LENGTH = 5;

// A refusal is sent as its name, under "error".
NAMED_ENUM(AuthErrorCode, NETWORK_REQUEST_FAILED, NO_SIGNED_IN_USER, INVALID_CREDENTIAL, INVALID_EMAIL, WEAK_PASSWORD,
           ACCOUNT_EXISTS_WITH_DIFFERENT_CREDENTIALS, EMAIL_ALREADY_IN_USE, PROVIDER_ALREADY_LINKED,
           CREDENTIAL_ALREADY_IN_USE);

} // namespace glyph
