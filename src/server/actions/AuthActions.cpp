// Users, the credentials that lead to them, and their tokens. Only digests of tokens and secrets are stored.
#include "core/Record.h"
#include "core/Secrets.h"
#include "core/ServiceProtocol.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "server/GameServer.h"
#include "server/actions/Routes.h"
#include "server/store/Players.h"

namespace glyph {
namespace {

using enum AuthErrorCode;

// Somewhat longer than the hour for which a client uses one.
constexpr std::chrono::seconds ID_TOKEN_LIFETIME = std::chrono::minutes(65);
// From its last use.
constexpr std::chrono::seconds SESSION_LIFETIME = std::chrono::days(180);
constexpr size_t TOKEN_BYTES = 32;
constexpr size_t USER_ID_BYTES = SERVER_ID_LENGTH / 2;
constexpr size_t MIN_SECRET_SIZE = 32;
constexpr size_t MAX_NAME_LENGTH = 32;
// Accents that stack on a letter: more would climb out of the row that shows the name.
constexpr int MAX_MARKS_PER_LETTER = 2;

struct Identity {
    std::string m_provider;
    std::string m_subject;
};

std::string GetDigest(std::string_view secret) {
    return EncodeHex(GetSha256(secret));
}

Json Refuse(AuthErrorCode code) {
    return Json::Object{{"error", ToString(code)}};
}

Identity ReadIdentity(const Request& request) {
    const std::string& provider = request.GetText("provider");
    const std::string& secret = request.GetText("secret");
    if (provider == EMAIL_PROVIDER_ID)
        return {provider, ToLower(request.GetText("email"))};
    Require((provider == PLAY_GAMES_PROVIDER_ID || provider == GAME_CENTER_PROVIDER_ID) &&
            secret.size() >= MIN_SECRET_SIZE);
    return {provider, GetDigest(secret)};
}

// The user, and the hash of their password.
std::optional<Database::Row> FindOwner(Request& request, const Identity& identity) {
    return request.m_database.Find("SELECT user, password_hash FROM identities WHERE provider = ? AND subject = ?",
                                   identity.m_provider, identity.m_subject);
}

// A player with a real identity always has a name.
void AddIdentity(Request& request, const std::string& userID, const Identity& identity, const Json& passwordHash = {}) {
    request.m_database.Run("INSERT OR REPLACE INTO identities VALUES (?, ?, ?, ?)", identity.m_provider,
                           identity.m_subject, userID, passwordHash);
    request.m_database.Run("UPDATE users SET name = ? WHERE id = ? AND name = ''",
                           MakeUpName(request.m_server.m_random), userID);
}

// An id is no secret, for every partner and link shows it. It comes from the server's source, so that a test server
// with a seed seats players in the same order in every run; a server started again with that seed draws the ids of
// the first run again, and passes over them.
std::string AddUser(Request& request) {
    while (true) {
        std::string bytes(USER_ID_BYTES, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(request.m_server.m_random.Next());
        std::string userID = EncodeHex(bytes);
        if (request.m_database.Find("INSERT OR IGNORE INTO users (id, name) VALUES (?, '') RETURNING 1", userID))
            return userID;
    }
}

Json DescribeUser(Request& request, const std::string& userID) {
    Database& database = request.m_database;
    AuthUser user{.m_userID = userID,
                  .m_displayName = database.Find("SELECT name FROM users WHERE id = ?", userID).value()[0].AsString()};
    for (const auto& row :
         database.Run("SELECT provider, subject FROM identities WHERE user = ? GROUP BY provider", userID)) {
        user.m_providerIDs.push_back(row[0].AsString());
        if (row[0].AsString() == EMAIL_PROVIDER_ID)
            user.m_email = row[1].AsString();
    }
    if (user.m_providerIDs.empty())
        user.m_providerIDs.emplace_back(ANONYMOUS_PROVIDER_ID);
    return Json::Object{{"user", ToJsonValue(user)}};
}

std::string StoreToken(Request& request, std::string token, bool isRefresh, const std::string& userID) {
    const int64_t expires = request.GetSeconds() + (isRefresh ? SESSION_LIFETIME : ID_TOKEN_LIFETIME).count();
    request.m_database.Run("INSERT OR REPLACE INTO tokens VALUES (?, ?, ?, ?)", GetDigest(token), isRefresh, userID,
                           expires);
    return token;
}

std::optional<std::string> FindTokenOwner(Request& request, std::string_view token, bool isRefresh) {
    const auto row =
        request.m_database.Find("SELECT user FROM tokens WHERE digest = ? AND is_refresh = ? AND expires > ?",
                                GetDigest(token), isRefresh, request.GetSeconds());
    return row ? std::optional((*row)[0].AsString()) : std::nullopt;
}

Json ContinueSession(Request& request, const std::string& userID, std::string refreshToken) {
    request.m_database.Run("DELETE FROM tokens WHERE expires <= ?", request.GetSeconds());
    Json reply = DescribeUser(request, userID);
    reply.Set(TOKEN_ID_KEY, StoreToken(request, MakeSecret(TOKEN_BYTES), false, userID));
    reply.Set("refreshToken", StoreToken(request, std::move(refreshToken), true, userID));
    return reply;
}

// An address that is tried, or a machine that tries them, has a few guesses free. After those each wrong one doubles
// the wait before the next is heard, up to a limit, so that an owner is kept out for a while and never for good.
struct GuessLimit {
    std::string_view m_kind;
    int64_t m_freeGuesses;
};
constexpr GuessLimit ACCOUNT_GUESSES{"account", 5};
// Players behind one router share an address.
constexpr GuessLimit MACHINE_GUESSES{"machine", 20};
// Only counted: a machine that has never guessed wrong at an address is not held back by others' guesses at it.
constexpr GuessLimit GUESSER_GUESSES{"guesser", 0};
constexpr std::chrono::seconds FIRST_WAIT = std::chrono::seconds(30);
constexpr std::chrono::seconds LONGEST_WAIT = std::chrono::hours(1);
// After this with no wrong guess, the count starts again.
constexpr std::chrono::seconds FAILURE_MEMORY = std::chrono::days(1);

std::string GetGuesserKey(const GuessLimit& limit, std::string_view name) {
    return GetDigest(std::string(limit.m_kind) + ':' + std::string(name));
}

// Wrong guesses lately under the key, and when the last was.
std::pair<int64_t, int64_t> GetFailures(Request& request, const std::string& key) {
    const auto row = request.m_database.Find("SELECT count, last FROM sign_in_failures WHERE key = ?", key);
    return row ? std::pair((*row)[0].AsLong(), (*row)[1].AsLong()) : std::pair<int64_t, int64_t>(0, 0);
}

bool GetMayGuess(Request& request, const GuessLimit& limit, const std::string& key) {
    const auto [count, last] = GetFailures(request, key);
    const int64_t overLimit = count - limit.m_freeGuesses;
    if (overLimit < 0)
        return true;
    const auto wait = overLimit >= 7 ? LONGEST_WAIT : std::min(LONGEST_WAIT, FIRST_WAIT * (int64_t{1} << overLimit));
    return request.GetSeconds() >= last + wait.count();
}

void CountFailure(Request& request, const std::string& key) {
    request.m_database.Run("INSERT INTO sign_in_failures VALUES (?1, 1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET count = count + 1, last = ?2",
                           key, request.GetSeconds());
}

// Of no password that anyone knows, made as the hash of a password is. A guess at an address with no account is tried
// against it, so that the answer takes as long as for one that has an account, and says nothing of which it is.
constexpr std::string_view NOBODYS_PASSWORD_HASH =
    "$argon2id$v=19$m=65536,t=2,p=1$2K60aUUCQQ44grkgVS5MQg$8m9ieiSBYPoaHuchdoKNhKG4QAJPPuTf7qnCCn9FRs8";

// Throws TOO_MANY_ATTEMPTS while the machine has to wait, or the address does and this machine has guessed wrong at
// it: a stranger's guesses keep no owner out. While the address waits, a machine new to it has its guess heard, and is
// answered TOO_MANY_ATTEMPTS when it is wrong. Counted as wrong before it is tried, so that guesses sent all at once
// are counted too.
std::optional<std::string> CheckPassword(Request& request, const std::optional<Database::Row>& owner,
                                         const std::string& address) {
    const std::array<std::string, 3> keys{GetGuesserKey(ACCOUNT_GUESSES, address),
                                          GetGuesserKey(MACHINE_GUESSES, request.m_peer),
                                          GetGuesserKey(GUESSER_GUESSES, address + '\n' + request.m_peer)};
    const bool isAddressWaiting = !GetMayGuess(request, ACCOUNT_GUESSES, keys[0]);
    if (!GetMayGuess(request, MACHINE_GUESSES, keys[1]) ||
        (isAddressWaiting && GetFailures(request, keys[2]).first > 0))
        throw TOO_MANY_ATTEMPTS;
    request.m_database.Run("DELETE FROM sign_in_failures WHERE last <= ?",
                           request.GetSeconds() - FAILURE_MEMORY.count());
    for (const std::string& key : keys)
        CountFailure(request, key);
    request.Commit();

    const std::string hash =
        owner && (*owner)[1].GetIsString() ? (*owner)[1].AsString() : std::string(NOBODYS_PASSWORD_HASH);
    const bool isRight = request.Unlocked([&] { return GetIsPasswordOf(hash, request.GetText("secret")); });
    if (!owner || !isRight) {
        if (isAddressWaiting)
            throw TOO_MANY_ATTEMPTS;
        return std::nullopt;
    }
    // The owner getting in past others' guesses leaves their count, and the wait it has made, to those guessers.
    if (isAddressWaiting)
        request.m_database.Run("UPDATE sign_in_failures SET count = count - 1 WHERE key = ?", keys[0]);
    else
        request.m_database.Run("DELETE FROM sign_in_failures WHERE key = ?", keys[0]);
    request.m_database.Run("UPDATE sign_in_failures SET count = count - 1 WHERE key = ?", keys[1]);
    request.m_database.Run("DELETE FROM sign_in_failures WHERE key = ?", keys[2]);
    return (*owner)[0].AsString();
}

// None for an e-mail login that is wrong. Any other credential that is new makes a new user.
std::optional<std::string> FindOrAddUser(Request& request) {
    if (request.GetText("provider") == ANONYMOUS_PROVIDER_ID)
        return AddUser(request);
    const Identity identity = ReadIdentity(request);
    const auto owner = FindOwner(request, identity);
    if (identity.m_provider == EMAIL_PROVIDER_ID)
        return CheckPassword(request, owner, identity.m_subject);
    if (owner)
        return (*owner)[0].AsString();
    const std::string userID = AddUser(request);
    AddIdentity(request, userID, identity);
    return userID;
}

Json SignIn(Request& request) {
    try {
        const auto userID = FindOrAddUser(request);
        return userID ? ContinueSession(request, *userID, MakeSecret(TOKEN_BYTES)) : Refuse(INVALID_CREDENTIAL);
    } catch (AuthErrorCode code) {
        return Refuse(code);
    }
}

Json RefreshToken(Request& request) {
    const std::string& refreshToken = request.GetText("refreshToken");
    const auto userID = FindTokenOwner(request, refreshToken, true);
    return userID ? ContinueSession(request, *userID, refreshToken) : Refuse(NO_SIGNED_IN_USER);
}

bool GetIsEmailAddress(std::string_view text) {
    const size_t at = text.find('@');
    return at != text.npos && at > 0 && at + 1 < text.size() && at == text.rfind('@') &&
           std::ranges::none_of(text, [](unsigned char character) { return character <= ' '; });
}

Json Link(Request& request) {
    const Identity identity = ReadIdentity(request);
    const bool isEmail = identity.m_provider == EMAIL_PROVIDER_ID;
    Json passwordHash;
    if (isEmail) {
        const std::string& password = request.GetText("secret");
        if (!GetIsEmailAddress(identity.m_subject))
            return Refuse(INVALID_EMAIL);
        if (password.size() < MIN_PASSWORD_LENGTH)
            return Refuse(WEAK_PASSWORD);
        passwordHash = request.Unlocked([&] { return HashPassword(password); });
    }
    if (request.m_database.Find("SELECT 1 FROM identities WHERE user = ? AND provider = ?", request.m_userID,
                                identity.m_provider))
        return Refuse(PROVIDER_ALREADY_LINKED);
    // Telling that an address has an account is a guess at it, and a machine has as many of those as of passwords.
    const std::string machine = GetGuesserKey(MACHINE_GUESSES, request.m_peer);
    if (isEmail && !GetMayGuess(request, MACHINE_GUESSES, machine))
        return Refuse(TOO_MANY_ATTEMPTS);
    if (FindOwner(request, identity)) {
        if (!isEmail)
            return Refuse(CREDENTIAL_ALREADY_IN_USE);
        CountFailure(request, machine);
        return Refuse(EMAIL_ALREADY_IN_USE);
    }
    AddIdentity(request, request.m_userID, identity, passwordHash);
    return DescribeUser(request, request.m_userID);
}

// Holding the secret proves that the caller may speak for whoever has it now.
Json Bind(Request& request) {
    const Identity identity = ReadIdentity(request);
    Require(identity.m_provider != EMAIL_PROVIDER_ID);
    const auto owner = FindOwner(request, identity);
    AddIdentity(request, request.m_userID, identity);
    // Other devices with that secret then sign in anew, and follow this one.
    if (owner) {
        request.m_database.Run(
            "DELETE FROM tokens WHERE user = ?1 AND NOT EXISTS (SELECT 1 FROM identities WHERE user = ?1)",
            (*owner)[0]);
    }
    return DescribeUser(request, request.m_userID);
}

// Controls, and the marks that would turn the text around it: a name must not reach beyond itself on another's screen.
bool GetIsHidden(char32_t character) {
    return character < U' ' || (character >= U'\x7F' && character <= U'\x9F') ||
           (character >= U'\u202A' && character <= U'\u202E') || (character >= U'\u2066' && character <= U'\u2069');
}

bool GetIsStackingMark(char32_t character) {
    return (character >= U'\u0300' && character <= U'\u036F') || (character >= U'\u0483' && character <= U'\u0489') ||
           (character >= U'\u1AB0' && character <= U'\u1AFF') || (character >= U'\u1DC0' && character <= U'\u1DFF') ||
           (character >= U'\u20D0' && character <= U'\u20FF') || (character >= U'\uFE20' && character <= U'\uFE2F');
}

// Shows nothing of itself.
bool GetIsBlank(char32_t character) {
    return character == U' ' || character == U'\u00A0' || character == U'\u3000' ||
           (character >= U'\u2000' && character <= U'\u200F') || character == U'\u2028' || character == U'\u2029' ||
           character == U'\u202F' || character == U'\u205F' || character == U'\u2060' || character == U'\uFEFF';
}

Json SetName(Request& request) {
    std::u32string name = DecodeUtf8(request.GetText("displayName"));
    std::erase_if(name, GetIsHidden);
    int marks = 0;
    std::erase_if(name, [&](char32_t character) {
        marks = GetIsStackingMark(character) ? marks + 1 : 0;
        return marks > MAX_MARKS_PER_LETTER;
    });
    const auto first = std::ranges::find_if_not(name, GetIsBlank);
    Require(first != name.end());
    name.erase(name.begin(), first);
    name.resize(std::min(name.size(), MAX_NAME_LENGTH));
    name.erase(std::ranges::find_if_not(name.rbegin(), name.rend(), GetIsBlank).base(), name.end());
    request.m_database.Run("UPDATE users SET name = ? WHERE id = ?", EncodeUtf8(name), request.m_userID);
    return DescribeUser(request, request.m_userID);
}

constexpr Route ROUTES[] = {{"Ping", [](Request&) { return ReplyDone(); }, false},
                            {"Auth/SignIn", SignIn, false},
                            {"Auth/Token", RefreshToken, false},
                            {"Auth/Link", Link},
                            {"Auth/Bind", Bind},
                            {"Auth/SetName", SetName}};

} // namespace

std::span<const Route> GetAuthRoutes() {
    return ROUTES;
}

std::string Authenticate(Request& request) {
    const Json& token = request.m_body[TOKEN_ID_KEY];
    const auto userID = token.GetIsString() ? FindTokenOwner(request, token.AsString(), false) : std::nullopt;
    Require(userID && request.m_body[CALLER_ID_KEY] == Json(*userID), HttpStatus::UNAUTHORIZED);
    return *userID;
}

} // namespace glyph
