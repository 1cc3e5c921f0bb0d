/*
 * Holds one user with a refresh token and an ID token, and sends requests to the game server on
 * their behalf. Call carries a request and turns a failed answer into an AuthError, while
 * CallAsUser first obtains an ID token through GetToken. Replies that bring a user go through
 * TakeReply, which updates the state, stores the session and emits both change signals. These are
 * coroutines, so the user may change or sign out while an answer is awaited; state read before a
 * co_await may no longer hold after it.
 */
#include "platform/desktop/ServerAuthentication.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/TextFunctions.h"

namespace glyph {
namespace {

constexpr std::string_view SESSION_FILE = "Session.json";

// The text becomes the message of the AuthError that Refuse throws. A code without a case of its
// own gets the last one.
std::string Explain(AuthErrorCode code) {
    switch (code) {
    case AuthErrorCode::NO_SIGNED_IN_USER:
        return "You are not signed in to the game server.";
    case AuthErrorCode::INVALID_CREDENTIAL:
        return "That e-mail address and password do not match an account.";
    case AuthErrorCode::INVALID_EMAIL:
        return "That is not an e-mail address.";
    case AuthErrorCode::WEAK_PASSWORD:
        return "That password is too short.";
    case AuthErrorCode::EMAIL_ALREADY_IN_USE:
        return "That e-mail address already has an account. Log in instead.";
    case AuthErrorCode::PROVIDER_ALREADY_LINKED:
        return "You already have an account.";
    case AuthErrorCode::TOO_MANY_ATTEMPTS:
        return "Too many wrong passwords. Try again in a few minutes.";
    case AuthErrorCode::TOO_MANY_SIGN_INS:
        return "Too many sign-ins came from this network. Try again in a few minutes.";
    case AuthErrorCode::SERVER_BUSY:
        return "The game server is busy. Try again in a minute.";
    default:
        return "That sign-in belongs to another account.";
    }
}

[[noreturn]] void Refuse(AuthErrorCode code) {
    throw AuthError(code, Explain(code));
}

Json WriteCredential(const Credential& credential) {
    return Json::Object{
        {"provider", credential.m_providerID}, {"email", credential.m_email}, {"secret", credential.m_secret}};
}

} // namespace

ServerAuthentication::ServerAuthentication(HttpTransport& http, std::string serverUrl, const DataFolder& folder,
                                           const Clock& clock, std::string scope)
    : m_http(http), m_serverUrl(std::move(serverUrl)), m_folder(folder), m_clock(clock), m_scope(std::move(scope)) {
    // No file means that no session was kept, and the object starts with no user.
    if (!m_folder.GetDoesFileExist(SESSION_FILE))
        return;
    try {
        m_storedSession = m_folder.ReadTextFile(SESSION_FILE).value_or("");
        // m_storedSession keeps the file's text even if the scope differs, because StoreSession
        // compares against what is on the disk. The ID token is not part of the file, so a
        // restored session has just its refresh token to get one with.
        if (const Json session = Json::Parse(m_storedSession); session["scope"] == Json(m_scope)) {
            m_refreshToken = session["refreshToken"].AsString();
            m_user = FromJsonValue<std::optional<AuthUser>>(session["user"]);
        }
    } catch (const JsonError&) {
        Log::Warning("{} is damaged, so the player will be signed in anew", SESSION_FILE);
    }
}

Task<Json> ServerAuthentication::Call(std::string_view action, Json body) {
    // Sent before the wait for the next frame, so that the frame overlaps with the request instead
    // of delaying it.
    const Future<HttpResponse> answer = m_http.Send(HttpRequest::Post(UrlCombine(m_serverUrl, action), body));
    // Always a frame, so that how many a sign-in takes does not depend on the machine.
    co_await NextFrame();
    const HttpResponse response = co_await answer;
    // Drops just the ID token. The user and the refresh token stay, so the player remains signed
    // in.
    if (response.m_status == HttpResponse::UNAUTHORIZED)
        m_token = {};
    if (!response.GetIsSuccess())
        throw AuthError(AuthErrorCode::NETWORK_REQUEST_FAILED, response.m_text, response.m_status);
    try {
        Json reply = Json::Parse(response.m_text);
        // The server can refuse with a success status, so a refusal is recognised by its "error"
        // field and not by the status.
        if (const Json* refusal = reply.Find("error"))
            Refuse(FromJsonValue<AuthErrorCode>(*refusal));
        co_return reply;
    } catch (const JsonError&) {
        throw AuthError(AuthErrorCode::NETWORK_REQUEST_FAILED, "The server's answer could not be read.");
    }
}

Task<Json> ServerAuthentication::CallAsUser(std::string_view action, Json body) {
    // GetToken throws when nobody is signed in, so m_user may be dereferenced below.
    const IdToken token = co_await GetToken(false);
    body.Set(CALLER_ID_KEY, m_user->m_userID);
    body.Set(TOKEN_ID_KEY, token.m_text);
    co_return co_await Call(action, std::move(body));
}

Task<AuthUser> ServerAuthentication::SignInAnonymously() {
    // An anonymous user who is already here keeps their account. GetToken renews a stale ID token
    // on the way, and its failure becomes this method's failure.
    if (m_user && m_user->GetIsAnonymous()) {
        co_await GetToken(false);
        co_return *m_user;
    }
    const Credential nobody{std::string(ANONYMOUS_PROVIDER_ID)};
    co_return co_await SignInWithCredential(nobody);
}

Task<AuthUser> ServerAuthentication::SignInWithCredential(Credential credential) {
    const Json body = WriteCredential(credential);
    // Uses Call and not CallAsUser, since signing in must work with no user and no ID token.
    const Json reply = co_await Call("Auth/SignIn", body);
    co_return TakeReply(reply);
}

Task<AuthUser> ServerAuthentication::LinkWithCredential(Credential credential) {
    return ChangeUser("Auth/Link", WriteCredential(credential));
}

Task<AuthUser> ServerAuthentication::BindCredential(Credential credential) {
    return ChangeUser("Auth/Bind", WriteCredential(credential));
}

Task<AuthUser> ServerAuthentication::UpdateDisplayName(std::string displayName) {
    return ChangeUser("Auth/SetName", Json::Object{{"displayName", std::move(displayName)}});
}

Task<AuthUser> ServerAuthentication::ChangeUser(std::string_view action, Json body) {
    const std::string session = m_refreshToken;
    const Json reply = co_await CallAsUser(action, std::move(body));
    if (session != m_refreshToken)
        Refuse(AuthErrorCode::NO_SIGNED_IN_USER);
    co_return TakeReply(reply);
}

// The server ends the session too, so that the refresh token left in the file no longer leads to the account. Nobody
// waits for its answer: the player is signed out here either way.
void ServerAuthentication::SignOut() {
    // The request has to be made before Forget, which clears the refresh token that it carries.
    if (!m_refreshToken.empty()) {
        const Json body = Json::Object{{"refreshToken", m_refreshToken}};
        m_http.Send(HttpRequest::Post(UrlCombine(m_serverUrl, "Auth/SignOut"), body));
    }
    Forget();
}

// The members are cleared before the signals, so that listeners already find no user. The file is
// not deleted but rewritten with an empty refresh token and no user.
void ServerAuthentication::Forget() {
    m_user.reset();
    m_refreshToken.clear();
    m_token = {};
    StoreSession();
    m_stateChanged.Emit();
    m_idTokenChanged.Emit();
}

// One refresh at a time: each answer replaces the refresh token, and the server takes the one it replaced, sent again,
// for a copy that someone else holds. One that is asked for while another is on its way takes what that brings.
Task<IdToken> ServerAuthentication::GetToken(bool forceRefresh) {
    const auto getIsStale = [this] {
        // The absolute difference also makes a token stale when the clock has been set back by a
        // lifetime or more, which would otherwise leave it looking fresh for too long.
        return std::chrono::abs(m_clock.GetUtcNow() - m_token.m_receivedTime) >= IdToken::LIFETIME;
    };
    bool needsNew = forceRefresh || getIsStale();
    if (m_user && needsNew && m_isRefreshing) {
        co_await WaitUntil([this] { return !m_isRefreshing; });
        // After the wait age alone decides, so a forced caller does not refresh again once the
        // other request has brought a new token.
        needsNew = getIsStale();
    }
    if (m_user && needsNew) {
        const std::string session = m_refreshToken;
        const Json body = Json::Object{{"refreshToken", session}};
        // Cleared however the routine ends, even if it is dropped on the way.
        m_isRefreshing = true;
        // The pointer owns no memory: its deleter lowers the flag on a return, on an exception, or
        // when the coroutine's frame is destroyed.
        const std::unique_ptr<bool, decltype([](bool* flag) { *flag = false; })> refreshing(&m_isRefreshing);
        // Another user may sign in meanwhile, and then the answer is nobody's.
        try {
            const Json reply = co_await Call("Auth/Token", body);
            if (session == m_refreshToken)
                TakeReply(reply);
        } catch (const AuthError& error) {
            // Other failures, such as a lost connection, keep the session so that a later call can
            // try again. The comparison stops a late refusal of an old session from signing out
            // whoever has signed in since.
            if (error.GetCode() == AuthErrorCode::NO_SIGNED_IN_USER && session == m_refreshToken)
                Forget();
            throw;
        }
    }
    // Checked after the waits, because the player may have signed out during them.
    if (!m_user)
        Refuse(AuthErrorCode::NO_SIGNED_IN_USER);
    co_return m_token;
}

// A reply always has the user. It has a token when there is a new one, and a refresh token when the session is new.
AuthUser ServerAuthentication::TakeReply(const Json& reply) {
    const Json& token = reply[TOKEN_ID_KEY];
    // The user is converted before anything else is stored, so an unreadable one leaves the user
    // and both tokens as they were.
    try {
        m_user = FromJsonValue<AuthUser>(reply["user"]);
    } catch (const JsonError&) {
        throw AuthError(AuthErrorCode::NETWORK_REQUEST_FAILED, "The server's answer could not be read.");
    }
    if (const Json& refreshToken = reply["refreshToken"]; refreshToken.GetIsString())
        m_refreshToken = refreshToken.AsString();
    if (token.GetIsString())
        m_token = {token.AsString(), m_clock.GetUtcNow()};

    // Copied before the signals, since a listener may sign out and thereby empty m_user.
    const AuthUser user = *m_user;
    StoreSession();
    m_stateChanged.Emit();
    m_idTokenChanged.Emit();
    return user;
}

void ServerAuthentication::StoreSession() {
    const std::string session =
        Json(Json::Object{{"scope", m_scope}, {"refreshToken", m_refreshToken}, {"user", ToJsonValue(m_user)}}).Write();
    // The text on the disk is remembered only once the write has succeeded, so a failed write is
    // tried again at the next call. A reply that changes nothing but the ID token causes no write.
    if (session != m_storedSession &&
        Log::Guard("Keeping the session", [&] { m_folder.WriteTextFile(SESSION_FILE, session); }))
        m_storedSession = session;
}

} // namespace glyph
