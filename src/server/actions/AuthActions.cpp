// Users, the credentials that lead to them, and their tokens. Only digests of tokens and secrets are stored.
#include "core/Record.h"
#include "core/Secrets.h"
#include "core/ServiceProtocol.h"
#include "core/Strings.h"
#include "core/Utf8.h"
#include "server/GameServer.h"
#include "server/actions/AddressTurn.h"
#include "server/actions/Routes.h"
#include "server/store/Players.h"
#include "server/store/Storage.h"

namespace glyph {
namespace {

using enum AuthErrorCode;

// Somewhat longer than the hour for which a client uses one.
constexpr std::chrono::seconds ID_TOKEN_LIFETIME = std::chrono::minutes(65);
// From its last use.
constexpr std::chrono::seconds SESSION_LIFETIME = std::chrono::days(180);
constexpr size_t TOKEN_BYTES = 32;
constexpr size_t SESSION_ID_BYTES = 16;
// Between a refresh token's session id and its secret.
constexpr char SESSION_MARK = '.';
// Devices on which one account may be signed in at once. Signing in on another ends the one used longest ago.
constexpr int64_t SESSIONS_PER_ACCOUNT = 16;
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
        if (request.m_database.Find("INSERT OR IGNORE INTO users (id, name) VALUES (?, '') RETURNING 1", userID)) {
            StoreOrigin(request, userID);
            return userID;
        }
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

// Also drops what has expired. Of the session's earlier ID tokens the latest stays, for requests sent with it
// meanwhile, so that a session holds two at most.
std::string IssueIdToken(Request& request, const std::string& session, const std::string& refresh,
                         const std::string& userID) {
    Database& database = request.m_database;
    const int64_t now = request.GetSeconds();
    database.Run("DELETE FROM id_tokens WHERE expires <= ?", now);
    database.Run("DELETE FROM sessions WHERE expires <= ?", now);
    database.Run("DELETE FROM id_tokens WHERE session = ?1 AND digest NOT IN "
                 "(SELECT digest FROM id_tokens WHERE session = ?1 ORDER BY expires DESC, rowid DESC LIMIT 1)",
                 session);
    std::string token = MakeSecret(TOKEN_BYTES);
    database.Run("INSERT INTO id_tokens VALUES (?, ?, ?, ?, ?)", GetDigest(token), session, refresh, userID,
                 now + ID_TOKEN_LIFETIME.count());
    return token;
}

// The reply with the user, a new ID token and the session's next refresh token, which is the only one to continue it
// from now on. The one that it replaces is kept as the previous only when that was the current one.
Json ContinueSession(Request& request, const std::string& userID, const std::string& sessionID, bool replacesCurrent) {
    const std::string session = GetDigest(sessionID), secret = MakeSecret(TOKEN_BYTES), refresh = GetDigest(secret);
    const int64_t now = request.GetSeconds();
    request.m_database.Run(
        "UPDATE sessions SET previous = CASE WHEN ?5 THEN current ELSE previous END, current = ?2, is_confirmed = 0, "
        "last_used = ?3, expires = ?4 WHERE id = ?1",
        session, refresh, now, now + SESSION_LIFETIME.count(), replacesCurrent);
    Json reply = DescribeUser(request, userID);
    reply.Set(TOKEN_ID_KEY, IssueIdToken(request, session, refresh, userID));
    reply.Set("refreshToken", sessionID + SESSION_MARK + secret);
    return reply;
}

// A new device's. The account's devices beyond so many lose theirs, those used longest ago first.
Json BeginSession(Request& request, const std::string& userID) {
    const std::string sessionID = MakeSecret(SESSION_ID_BYTES);
    Database& database = request.m_database;
    database.Run("INSERT INTO sessions VALUES (?, ?, '', '', 0, ?, 0)", GetDigest(sessionID), userID,
                 request.GetSeconds());
    for (const auto& ended : database.Run("DELETE FROM sessions WHERE id IN (SELECT id FROM sessions WHERE user = ? "
                                          "ORDER BY last_used DESC, rowid DESC LIMIT -1 OFFSET ?) RETURNING id",
                                          userID, SESSIONS_PER_ACCOUNT))
        database.Run("DELETE FROM id_tokens WHERE session = ?", ended[0]);
    return ContinueSession(request, userID, sessionID, false);
}

void EndSessions(Request& request, const Json& userID) {
    request.m_database.Run("DELETE FROM sessions WHERE user = ?", userID);
    request.m_database.Run("DELETE FROM id_tokens WHERE user = ?", userID);
}

// What a refresh token sent to the server says of its session.
struct SessionToken {
    std::string m_sessionID;
    std::string m_userID;
    // It is the one that continues the session now.
    bool m_isCurrent = false;
    // The answer that replaced it never reached the device, which has not used the new one: it continues the session
    // as well, once, in place of the new one.
    bool m_isLostAnswer = false;
};

// None for a session that has ended or was never. A refresh token of then is its session's id as well.
std::optional<SessionToken> ReadSessionToken(Request& request) {
    const std::string& token = request.GetText("refreshToken");
    const size_t mark = token.find(SESSION_MARK);
    SessionToken read{.m_sessionID = token.substr(0, mark)};
    const auto session = request.m_database.Find(
        "SELECT user, current, previous, is_confirmed FROM sessions WHERE id = ? AND expires > ?",
        GetDigest(read.m_sessionID), request.GetSeconds());
    if (!session)
        return std::nullopt;
    const std::string digest = GetDigest(mark == token.npos ? token : token.substr(mark + 1));
    read.m_userID = (*session)[0].AsString();
    read.m_isCurrent = digest == (*session)[1].AsString();
    read.m_isLostAnswer = digest == (*session)[2].AsString() && (*session)[3].AsInt() == 0;
    return read;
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
// Guesses heard at an address while it waits, from machines that have neither guessed wrong at it nor got in to it: of
// all machines together, so that many machines with a guess each are slowed as one.
constexpr GuessLimit NEWCOMER_GUESSES{"newcomer", 5};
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

// A right password is checked as dearly as a wrong one, so every sign-in is counted, whatever comes of it: more in a
// minute than the players of a house or a class behind one router make, whose sessions go on without signing in again.
constexpr int64_t SIGN_INS_A_MINUTE = 60;
constexpr std::chrono::seconds SIGN_IN_MINUTE = std::chrono::minutes(1);

// Counts one for the request's address, and tells whether it may make it.
bool GetMaySignIn(Request& request) {
    const int64_t now = request.GetSeconds();
    request.m_database.Run("DELETE FROM sign_ins WHERE start <= ?", now - SIGN_IN_MINUTE.count());
    const auto count = request.m_database.Find("INSERT INTO sign_ins VALUES (?1, 1, ?2) "
                                               "ON CONFLICT (key) DO UPDATE SET count = count + 1 RETURNING count",
                                               GetDigest("sign-in:" + request.m_peer), now);
    return (*count)[0].AsLong() <= SIGN_INS_A_MINUTE;
}

// Waits for a turn to make or check a password's hash, in the address's turn, with the database left to other requests
// meanwhile. What was written before stands.
bool WaitForPasswordTurn(Request& request, std::optional<PasswordTurn>& turn) {
    request.KeepWritten();
    return request.Unlocked([&] { return static_cast<bool>(turn.emplace(request.m_peer)); });
}

// Of no password that anyone knows, made as the hash of a password is. A guess at an address with no account is tried
// against it, so that the answer takes as long as for one that has an account, and says nothing of which it is.
constexpr std::string_view NOBODYS_PASSWORD_HASH =
    "$argon2id$v=19$m=65536,t=2,p=1$2K60aUUCQQ44grkgVS5MQg$8m9ieiSBYPoaHuchdoKNhKG4QAJPPuTf7qnCCn9FRs8";

// Throws TOO_MANY_ATTEMPTS while the machine has to wait, or the address does and this machine has guessed wrong at
// it: a stranger's guesses keep no owner out. While the address waits, a machine new to it has its guess heard, and is
// answered TOO_MANY_ATTEMPTS when it is wrong; once a few such machines have been heard, the next that has never got in
// waits as an address does. Counted as wrong before it is tried, so that guesses sent all at once
// are counted too. When it has no turn to be checked in time it is refused as SERVER_BUSY, and not counted as wrong.
std::optional<std::string> CheckPassword(Request& request, const std::optional<Database::Row>& owner,
                                         const std::string& address) {
    const std::array<std::string, 4> keys{
        GetGuesserKey(ACCOUNT_GUESSES, address), GetGuesserKey(MACHINE_GUESSES, request.m_peer),
        GetGuesserKey(GUESSER_GUESSES, address + '\n' + request.m_peer), GetGuesserKey(NEWCOMER_GUESSES, address)};
    const std::string ownersKey = GetDigest("owner:" + address + '\n' + request.m_peer);
    const bool isAddressWaiting = !GetMayGuess(request, ACCOUNT_GUESSES, keys[0]);
    const bool hasGuessedWrong = GetFailures(request, keys[2]).first > 0;
    const bool isNewcomer = isAddressWaiting && !hasGuessedWrong &&
                            !request.m_database.Find("SELECT 1 FROM sign_in_failures WHERE key = ?", ownersKey);
    if (!GetMayGuess(request, MACHINE_GUESSES, keys[1]) || (isAddressWaiting && hasGuessedWrong) ||
        (isNewcomer && !GetMayGuess(request, NEWCOMER_GUESSES, keys[3])))
        throw TOO_MANY_ATTEMPTS;
    std::optional<PasswordTurn> turn;
    if (!WaitForPasswordTurn(request, turn))
        throw SERVER_BUSY;
    request.m_database.Run("DELETE FROM sign_in_failures WHERE last <= ?",
                           request.GetSeconds() - FAILURE_MEMORY.count());
    for (const std::string& key : std::span(keys).first(isNewcomer ? 4 : 3))
        CountFailure(request, key);
    request.KeepWritten();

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
    if (isNewcomer)
        request.m_database.Run("UPDATE sign_in_failures SET count = count - 1 WHERE key = ?", keys[3]);
    // A machine that has got in is heard while the address waits, until it guesses wrong there.
    request.m_database.Run("INSERT OR REPLACE INTO sign_in_failures VALUES (?, 0, ?)", ownersKey, request.GetSeconds());
    return (*owner)[0].AsString();
}

// An account costs nothing to make, and every bound on what one account may do is multiplied by how many are made. An
// address may make a few at once, enough for the players of a house or a class behind one router, and then one every
// so often; those that it has made play on as before.
constexpr int64_t SIGN_UPS_AT_ONCE = 32;
constexpr std::chrono::seconds SIGN_UP_EVERY = std::chrono::minutes(10);

// Throws TOO_MANY_SIGN_INS when the request's address has made too many lately.
void CountSignUp(Request& request) {
    const std::string key = GetDigest("sign-up:" + request.m_peer);
    const int64_t now = request.GetSeconds(), every = SIGN_UP_EVERY.count();
    int64_t count = 0, last = now;
    if (const auto row = request.m_database.Find("SELECT count, last FROM sign_ups WHERE key = ?", key)) {
        const int64_t since = std::max<int64_t>(0, now - (*row)[1].AsLong());
        const int64_t forgotten = std::min((*row)[0].AsLong(), since / every);
        count = (*row)[0].AsLong() - forgotten;
        last = count == 0 ? now : (*row)[1].AsLong() + forgotten * every;
    }
    if (count >= SIGN_UPS_AT_ONCE)
        throw TOO_MANY_SIGN_INS;
    request.m_database.Run("DELETE FROM sign_ups WHERE last <= ?", now - SIGN_UPS_AT_ONCE * every);
    request.m_database.Run("INSERT OR REPLACE INTO sign_ups VALUES (?, ?, ?)", key, count + 1, last);
}

// None for an e-mail login that is wrong. Any other credential that is new makes a new user, if its address has not
// made too many.
std::optional<std::string> FindOrAddUser(Request& request) {
    if (!GetMaySignIn(request))
        throw TOO_MANY_SIGN_INS;
    if (request.GetText("provider") == ANONYMOUS_PROVIDER_ID) {
        CountSignUp(request);
        return AddUser(request);
    }
    const Identity identity = ReadIdentity(request);
    const auto owner = FindOwner(request, identity);
    if (identity.m_provider == EMAIL_PROVIDER_ID)
        return CheckPassword(request, owner, identity.m_subject);
    if (owner)
        return (*owner)[0].AsString();
    CountSignUp(request);
    const std::string userID = AddUser(request);
    AddIdentity(request, userID, identity);
    return userID;
}

Json SignIn(Request& request) {
    try {
        const auto userID = FindOrAddUser(request);
        return userID ? BeginSession(request, *userID) : Refuse(INVALID_CREDENTIAL);
    } catch (AuthErrorCode code) {
        return Refuse(code);
    }
}

// A token that its session has moved on from has been copied, by the device or from it: the account's sessions are no
// longer its owner's alone, so they all end, and the owner signs in anew.
Json RefreshToken(Request& request) {
    const auto token = ReadSessionToken(request);
    if (token && (token->m_isCurrent || token->m_isLostAnswer))
        return ContinueSession(request, token->m_userID, token->m_sessionID, token->m_isCurrent);
    if (token)
        EndSessions(request, token->m_userID);
    return Refuse(NO_SIGNED_IN_USER);
}

// Ends the session of the refresh token, and its ID tokens, as a refresh with it would have gone on.
Json SignOut(Request& request) {
    if (const auto token = ReadSessionToken(request)) {
        if (token->m_isCurrent || token->m_isLostAnswer) {
            const std::string session = GetDigest(token->m_sessionID);
            request.m_database.Run("DELETE FROM sessions WHERE id = ?", session);
            request.m_database.Run("DELETE FROM id_tokens WHERE session = ?", session);
        } else {
            EndSessions(request, token->m_userID);
        }
    }
    return ReplyDone();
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
        if (!GetMaySignIn(request))
            return Refuse(TOO_MANY_SIGN_INS);
        std::optional<PasswordTurn> turn;
        if (!WaitForPasswordTurn(request, turn))
            return Refuse(SERVER_BUSY);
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

// More installations of one platform than a player has: each that binds itself to the account is a row, and the one
// bound longest ago makes way for another. Binding one again makes it the newest.
constexpr int IDENTITIES_PER_PROVIDER = 8;

// Holding the secret proves that the caller may speak for whoever has it now.
Json Bind(Request& request) {
    const Identity identity = ReadIdentity(request);
    Require(identity.m_provider != EMAIL_PROVIDER_ID);
    const auto owner = FindOwner(request, identity);
    AddIdentity(request, request.m_userID, identity);
    request.m_database.Run("DELETE FROM identities WHERE user = ?1 AND provider = ?2 AND rowid NOT IN (SELECT rowid "
                           "FROM identities WHERE user = ?1 AND provider = ?2 ORDER BY rowid DESC LIMIT ?3)",
                           request.m_userID, identity.m_provider, IDENTITIES_PER_PROVIDER);
    // Other devices with that secret then sign in anew, and follow this one.
    if (owner && !request.m_database.Find("SELECT 1 FROM identities WHERE user = ?", (*owner)[0]))
        EndSessions(request, (*owner)[0]);
    return DescribeUser(request, request.m_userID);
}

struct CodeRange {
    char32_t m_first;
    char32_t m_last;
};

bool GetIsIn(std::span<const CodeRange> ranges, char32_t character) {
    return std::ranges::any_of(
        ranges, [&](const CodeRange& range) { return character >= range.m_first && character <= range.m_last; });
}

// Controls, the marks that would turn the text around it, and the characters that are there only to shape or tag
// others and show nothing of their own, the selectors of a variant among them: a name must not reach beyond itself on
// another's screen, nor hide in it. The joiners stay, for scripts and emoji that need them, and count as blank.
constexpr CodeRange HIDDEN[] = {
    {U'\0', U'\x1F'},
    {U'\x7F', U'\x9F'},
    {U'\u00AD', U'\u00AD'},
    {U'\u034F', U'\u034F'},
    {U'\u061C', U'\u061C'},
    {U'\u17B4', U'\u17B5'},
    {U'\u180B', U'\u180F'},
    {U'\u200B', U'\u200B'},
    {U'\u200E', U'\u200F'},
    {U'\u202A', U'\u202E'},
    {U'\u2060', U'\u206F'},
    {U'\uFE00', U'\uFE0F'},
    {U'\uFEFF', U'\uFEFF'},
    {U'\uFFF0', U'\uFFFB'},
    {U'\U0001BCA0', U'\U0001BCA3'},
    {U'\U0001D173', U'\U0001D17A'},
    {U'\U000E0000', U'\U000E0FFF'},
};

// Marks that sit on the letter before them, of every script that has them: the non-spacing and enclosing ones.
constexpr CodeRange MARKS[] = {
    {U'\u0300', U'\u036F'},         {U'\u0483', U'\u0489'},         {U'\u0591', U'\u05BD'},
    {U'\u05BF', U'\u05BF'},         {U'\u05C1', U'\u05C2'},         {U'\u05C4', U'\u05C5'},
    {U'\u05C7', U'\u05C7'},         {U'\u0610', U'\u061A'},         {U'\u064B', U'\u065F'},
    {U'\u0670', U'\u0670'},         {U'\u06D6', U'\u06DC'},         {U'\u06DF', U'\u06E4'},
    {U'\u06E7', U'\u06E8'},         {U'\u06EA', U'\u06ED'},         {U'\u0711', U'\u0711'},
    {U'\u0730', U'\u074A'},         {U'\u07A6', U'\u07B0'},         {U'\u07EB', U'\u07F3'},
    {U'\u07FD', U'\u07FD'},         {U'\u0816', U'\u082D'},         {U'\u0859', U'\u085B'},
    {U'\u0898', U'\u089F'},         {U'\u08CA', U'\u08E1'},         {U'\u08E3', U'\u0902'},
    {U'\u093A', U'\u093A'},         {U'\u093C', U'\u093C'},         {U'\u0941', U'\u0948'},
    {U'\u094D', U'\u094D'},         {U'\u0951', U'\u0957'},         {U'\u0962', U'\u0963'},
    {U'\u0981', U'\u0981'},         {U'\u09BC', U'\u09BC'},         {U'\u09C1', U'\u09C4'},
    {U'\u09CD', U'\u09CD'},         {U'\u09E2', U'\u09E3'},         {U'\u09FE', U'\u09FE'},
    {U'\u0A01', U'\u0A02'},         {U'\u0A3C', U'\u0A51'},         {U'\u0A70', U'\u0A71'},
    {U'\u0A75', U'\u0A75'},         {U'\u0A81', U'\u0A82'},         {U'\u0ABC', U'\u0ABC'},
    {U'\u0AC1', U'\u0AC8'},         {U'\u0ACD', U'\u0ACD'},         {U'\u0AE2', U'\u0AE3'},
    {U'\u0AFA', U'\u0B01'},         {U'\u0B3C', U'\u0B3C'},         {U'\u0B3F', U'\u0B3F'},
    {U'\u0B41', U'\u0B44'},         {U'\u0B4D', U'\u0B56'},         {U'\u0B62', U'\u0B63'},
    {U'\u0B82', U'\u0B82'},         {U'\u0BC0', U'\u0BC0'},         {U'\u0BCD', U'\u0BCD'},
    {U'\u0C00', U'\u0C00'},         {U'\u0C04', U'\u0C04'},         {U'\u0C3C', U'\u0C3C'},
    {U'\u0C3E', U'\u0C40'},         {U'\u0C46', U'\u0C56'},         {U'\u0C62', U'\u0C63'},
    {U'\u0C81', U'\u0C81'},         {U'\u0CBC', U'\u0CBC'},         {U'\u0CCC', U'\u0CCD'},
    {U'\u0CE2', U'\u0CE3'},         {U'\u0D00', U'\u0D01'},         {U'\u0D3B', U'\u0D3C'},
    {U'\u0D41', U'\u0D44'},         {U'\u0D4D', U'\u0D4D'},         {U'\u0D62', U'\u0D63'},
    {U'\u0D81', U'\u0D81'},         {U'\u0DCA', U'\u0DCA'},         {U'\u0DD2', U'\u0DD6'},
    {U'\u0E31', U'\u0E31'},         {U'\u0E34', U'\u0E3A'},         {U'\u0E47', U'\u0E4E'},
    {U'\u0EB1', U'\u0EB1'},         {U'\u0EB4', U'\u0EBC'},         {U'\u0EC8', U'\u0ECE'},
    {U'\u0F18', U'\u0F19'},         {U'\u0F35', U'\u0F35'},         {U'\u0F37', U'\u0F37'},
    {U'\u0F39', U'\u0F39'},         {U'\u0F71', U'\u0F7E'},         {U'\u0F80', U'\u0F84'},
    {U'\u0F86', U'\u0F87'},         {U'\u0F8D', U'\u0FBC'},         {U'\u0FC6', U'\u0FC6'},
    {U'\u102D', U'\u1030'},         {U'\u1032', U'\u1037'},         {U'\u1039', U'\u103A'},
    {U'\u103D', U'\u103E'},         {U'\u1058', U'\u1059'},         {U'\u105E', U'\u1060'},
    {U'\u1071', U'\u1074'},         {U'\u1082', U'\u1082'},         {U'\u1085', U'\u1086'},
    {U'\u108D', U'\u108D'},         {U'\u109D', U'\u109D'},         {U'\u135D', U'\u135F'},
    {U'\u1712', U'\u1714'},         {U'\u1732', U'\u1733'},         {U'\u1752', U'\u1753'},
    {U'\u1772', U'\u1773'},         {U'\u17B7', U'\u17BD'},         {U'\u17C6', U'\u17C6'},
    {U'\u17C9', U'\u17D3'},         {U'\u17DD', U'\u17DD'},         {U'\u1885', U'\u1886'},
    {U'\u18A9', U'\u18A9'},         {U'\u1920', U'\u1922'},         {U'\u1927', U'\u1928'},
    {U'\u1932', U'\u1932'},         {U'\u1939', U'\u193B'},         {U'\u1A17', U'\u1A18'},
    {U'\u1A1B', U'\u1A1B'},         {U'\u1A56', U'\u1A7F'},         {U'\u1AB0', U'\u1AFF'},
    {U'\u1B00', U'\u1B03'},         {U'\u1B34', U'\u1B44'},         {U'\u1B6B', U'\u1B73'},
    {U'\u1B80', U'\u1B81'},         {U'\u1BA2', U'\u1BAD'},         {U'\u1BE6', U'\u1BF3'},
    {U'\u1C2C', U'\u1C37'},         {U'\u1CD0', U'\u1CF9'},         {U'\u1DC0', U'\u1DFF'},
    {U'\u20D0', U'\u20F0'},         {U'\u2CEF', U'\u2CF1'},         {U'\u2D7F', U'\u2D7F'},
    {U'\u2DE0', U'\u2DFF'},         {U'\u302A', U'\u302D'},         {U'\u3099', U'\u309A'},
    {U'\uA66F', U'\uA672'},         {U'\uA674', U'\uA67D'},         {U'\uA69E', U'\uA69F'},
    {U'\uA6F0', U'\uA6F1'},         {U'\uA802', U'\uA802'},         {U'\uA806', U'\uA806'},
    {U'\uA80B', U'\uA80B'},         {U'\uA825', U'\uA826'},         {U'\uA8C4', U'\uA8C5'},
    {U'\uA8E0', U'\uA8F1'},         {U'\uA8FF', U'\uA8FF'},         {U'\uA926', U'\uA92D'},
    {U'\uA947', U'\uA951'},         {U'\uA980', U'\uA982'},         {U'\uA9B3', U'\uA9BD'},
    {U'\uA9E5', U'\uA9E5'},         {U'\uAA29', U'\uAA36'},         {U'\uAA43', U'\uAA4C'},
    {U'\uAAB0', U'\uAAC1'},         {U'\uAAEC', U'\uAAF6'},         {U'\uABE5', U'\uABED'},
    {U'\uFB1E', U'\uFB1E'},         {U'\uFE20', U'\uFE2F'},         {U'\U000101FD', U'\U000101FD'},
    {U'\U00010A01', U'\U00010A0F'}, {U'\U00010A38', U'\U00010A3F'}, {U'\U0001D165', U'\U0001D169'},
    {U'\U0001D16D', U'\U0001D172'}, {U'\U0001D17B', U'\U0001D182'}, {U'\U0001D185', U'\U0001D18B'},
    {U'\U0001D1AA', U'\U0001D1AD'}, {U'\U0001E000', U'\U0001E02F'}, {U'\U0001E8D0', U'\U0001E8D6'},
    {U'\U0001E944', U'\U0001E94A'},
};

// Shows nothing of itself: spaces, the joiners, and the fillers that stand for an empty place in their scripts.
constexpr CodeRange BLANKS[] = {
    {U' ', U' '},           {U'\u00A0', U'\u00A0'}, {U'\u115F', U'\u1160'}, {U'\u2000', U'\u200D'},
    {U'\u202F', U'\u202F'}, {U'\u205F', U'\u205F'}, {U'\u2800', U'\u2800'}, {U'\u3000', U'\u3000'},
    {U'\u3164', U'\u3164'}, {U'\uFFA0', U'\uFFA0'},
};

bool GetIsHidden(char32_t character) {
    return GetIsIn(HIDDEN, character);
}

bool GetIsStackingMark(char32_t character) {
    return GetIsIn(MARKS, character);
}

bool GetIsBlank(char32_t character) {
    return GetIsIn(BLANKS, character);
}

// Whatever the blanks in it, another's screen could not tell it from a stand-in for a name.
bool GetReadsAsStandIn(std::u32string_view name) {
    std::u32string letters(name);
    std::erase_if(letters, GetIsBlank);
    return glyph::GetReadsAsStandIn(letters);
}

Json SetName(Request& request) {
    std::u32string name = DecodeUtf8(request.GetText("displayName"));
    // The line and paragraph separators break no line in a name, and are drawn as nothing.
    std::ranges::replace_if(
        name, [](char32_t character) { return character == U'\u2028' || character == U'\u2029'; }, U' ');
    std::erase_if(name, GetIsHidden);
    int marks = 0;
    std::erase_if(name, [&](char32_t character) {
        marks = GetIsStackingMark(character) ? marks + 1 : 0;
        return marks > MAX_MARKS_PER_LETTER;
    });
    // A mark with no letter before it stands on what comes before the name.
    const auto first = std::ranges::find_if_not(name, GetIsBlank);
    Require(first != name.end() && !GetIsStackingMark(*first));
    name.erase(name.begin(), first);
    name.resize(std::min(name.size(), MAX_NAME_LENGTH));
    name.erase(std::ranges::find_if_not(name.rbegin(), name.rend(), GetIsBlank).base(), name.end());
    Require(!GetReadsAsStandIn(name));
    request.m_database.Run("UPDATE users SET name = ? WHERE id = ?", EncodeUtf8(name), request.m_userID);
    return DescribeUser(request, request.m_userID);
}

constexpr Route ROUTES[] = {{"Ping", [](Request&) { return ReplyDone(); }, false, ORDINARY_BODY, false},
                            {"Auth/SignIn", SignIn, false},
                            {"Auth/Token", RefreshToken, false},
                            {"Auth/SignOut", SignOut, false},
                            {"Auth/Link", Link},
                            {"Auth/Bind", Bind},
                            {"Auth/SetName", SetName}};

} // namespace

std::span<const Route> GetAuthRoutes() {
    return ROUTES;
}

std::string Authenticate(Request& request) {
    const Json& token = request.m_body[TOKEN_ID_KEY];
    const auto row =
        token.GetIsString()
            ? request.m_database.Find("SELECT user, session, refresh FROM id_tokens WHERE digest = ? AND expires > ?",
                                      GetDigest(token.AsString()), request.GetSeconds())
            : std::nullopt;
    Require(row && request.m_body[CALLER_ID_KEY] == (*row)[0], HttpStatus::UNAUTHORIZED);
    // The device that uses it has the refresh token that came with it, whatever comes of the request.
    if (!request.m_database
             .Run("UPDATE sessions SET is_confirmed = 1 WHERE id = ? AND current = ? AND is_confirmed = 0 RETURNING id",
                  (*row)[1], (*row)[2])
             .empty())
        request.KeepWritten();
    return (*row)[0].AsString();
}

} // namespace glyph
