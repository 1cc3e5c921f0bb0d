/*
 * Turns a provider's credential into a signed-in user and looks after that user's id and token.
 * SignIn asks the derived kind for its credential, links it when the current user is anonymous and
 * signs in with it otherwise, and hands a resulting user to OnSigninComplete. That stores the user
 * id, starts a token fetch through IdTokenChanged and has the account update its identity. SignOut
 * undoes this: the session ends first, then the id and token are cleared and the provider leaves
 * the account.
 */
#include "online/account/OnlineProvider.h"

#include "core/Log.h"
#include "core/Record.h"
#include "online/OnlineManager.h"
#include "progress/PlayerProgress.h"
#include "progress/feed/GamesListCache.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::string_view LINKING_FAILURE_TEXT =
    "We can't merge your current account to Google Play Games because it another older account had been previously "
    "merged to it.\nYour current progress has been kept, but if you would like to switch to your older account please "
    "enable Google Play Games's setting to automatically sign in, and reinstall Glyph Tumble.";

} // namespace

Authentication& OnlineProvider::GetAuth() const {
    return m_hub.m_platform.m_auth;
}

std::string OnlineProvider::GetDisplayName() const {
    const auto& user = GetAuth().GetCurrentUser();
    return user ? user->m_displayName : "";
}

Task<bool> OnlineProvider::SignIn(bool) {
    // The derived kind decides what a credential is. Without one the sign-in service is not asked,
    // and the current user stays as they were.
    const std::optional<Credential> credential = co_await GetCredentials();
    if (!credential) {
        m_hub.ErrorLog("Credentials and Token are null.");
        co_return false;
    }
    std::optional<AuthUser> user;
    if (const auto& current = GetAuth().GetCurrentUser(); current && current->GetIsAnonymous())
        user = co_await AttemptToLinkAnonymousUser(*credential);
    else
        user = co_await GetAuth().SignInWithCredential(*credential);
    // An empty user means that the anonymous one was kept, so nothing is recorded for this
    // provider and the caller gets false.
    if (user)
        OnSigninComplete(*user);
    co_return user.has_value();
}

// None when the player stays anonymous.
Task<std::optional<AuthUser>> OnlineProvider::AttemptToLinkAnonymousUser(Credential credential) {
    try {
        co_return co_await GetAuth().LinkWithCredential(credential);
    } catch (const AuthError& error) {
        // A conflict is the one failure that is handled here. Any other AuthError goes on through
        // SignIn to its caller.
        if (!error.GetIsConflict())
            throw;
    }
    // The credential has an older account. Changing to it is safe only when that leaves no online game behind. A
    // platform's code is good for one use, and the link has spent it.
    if (!GetHasOnlineGames()) {
        const std::optional<Credential> fresh = co_await GetCredentials();
        if (!fresh) {
            m_hub.ErrorLog("Credentials and Token are null.");
            co_return std::nullopt;
        }
        co_return co_await GetAuth().SignInWithCredential(*fresh);
    }
    // The player stays on the anonymous account, so this provider is taken out before the message
    // is shown. The empty result then keeps SignIn from calling OnSigninComplete.
    m_hub.m_account.RemoveProvider(*this);
    co_await ExplainLinkingFailure();
    co_return std::nullopt;
}

bool OnlineProvider::GetHasOnlineGames() const {
    return GamesListCache(m_hub.m_progress.m_prefs).GetHasGames();
}

Routine OnlineProvider::ExplainLinkingFailure() {
    PlayerPrefs& prefs = m_hub.m_progress.m_prefs;
    if (prefs.HasKey(LINKING_FAILURE_KEY))
        co_return;
    // Set and saved before the message appears, so that a game closed while it is showing does not
    // show it again at the next start.
    prefs.SetInt(LINKING_FAILURE_KEY, 1);
    prefs.Save();
    m_hub.DisplayLoadError(LINKING_FAILURE_TEXT);
    // The sign-in waits here, a frame at a time, until the load screen that holds the message has
    // gone.
    while (m_hub.m_host.GetIsLoadScreenActive())
        co_await NextFrame();
}

// The id must be set before IdTokenChanged runs, because GetUserIsUsingProvider accepts a user by
// that id even when their provider list lacks this kind.
void OnlineProvider::OnSigninComplete(const AuthUser& user) {
    m_userID = user.m_userID;
    IdTokenChanged();
    m_hub.m_account.UpdateIdentity();
    if (GetIsFullProvider()) {
        RememberFullSignIn();
        m_hub.StartRoutine(UpdateDisplayName(user));
    }
}

void OnlineProvider::RememberFullSignIn() {
    m_hub.m_progress.m_prefs.SetInt(FULL_PROVIDER_SIGNED_IN, 1);
    m_hub.m_progress.m_prefs.Save();
}

// Takes the user by value, since the routine waits on the service and may outlast the caller's
// reference. A failed update is just logged, as the sign-in is complete without it.
Routine OnlineProvider::UpdateDisplayName(AuthUser user) {
    const std::string name = m_hub.m_platform.m_gameServices.GetPlayerName();
    if (name.empty() || name == user.m_displayName || !user.GetHasProvider(PLAY_GAMES_PROVIDER_ID))
        co_return;
    try {
        co_await GetAuth().UpdateDisplayName(name);
    } catch (const AuthError& error) {
        Log::Warning("Updating the display name failed: {}", error.what());
    }
}

bool OnlineProvider::SignOut() {
    // Holds the object until the end, even if RemoveProvider lets go of its last other owner. The
    // id is cleared after the session check, which compares against it. The result is
    // SignOutTask's alone, so a kind that does not override it gives false even when the session
    // is ended below.
    const auto self = shared_from_this();
    const bool hasEnded = SignOutTask();
    // Whichever kind it is, the account's session that it signed in to ends with it, and the server forgets it. A kind
    // whose own sign-out has ended it already leaves no user here, so the server is asked once.
    if (const auto user = GetAuth().GetCurrentUser(); user && GetUserIsUsingProvider(*user))
        GetAuth().SignOut();
    m_userID.clear();
    DiscardToken();
    m_hub.m_account.RemoveProvider(*this);
    return hasEnded;
}

void OnlineProvider::ToggleTokenOnInit() {
    bool& isEnabled = m_hub.m_platform.m_push.m_isTokenRegistrationOnInitEnabled;
    isEnabled = !isEnabled;
    m_hub.DebugLog(fmt::format("Set TokenRegistrationOnInitEnabled to {}", isEnabled));
}

void OnlineProvider::IdTokenChanged() {
    m_hub.DebugLog("IdTokenChanged called");
    const auto& user = GetAuth().GetCurrentUser();
    const bool isFetching = m_fetchingToken.GetIsRunning();
    // Another provider's user leaves this one's token as it was: only the provider that owns the user tracks it.
    if (!user || isFetching || !GetUserIsUsingProvider(*user)) {
        m_hub.DebugLog(fmt::format("IdTokenChanged early out, {} senderAuth.CurrentUser: {}, fetchingToken: {}, "
                                   "currentID: {}, senderAuth id: {}, senderProvider: {}",
                                   GetClassName(), user ? "set" : "null", isFetching, m_userID,
                                   user ? user->m_userID : "",
                                   user ? fmt::to_string(fmt::join(user->m_providerIDs, ",")) : ""));
        return;
    }
    // The handle is kept so that a further call during the fetch sees it running and returns
    // early, leaving one fetch at a time.
    m_fetchingToken = m_hub.StartRoutine(FetchToken());
}

Routine OnlineProvider::FetchToken() {
    // Keeps the provider alive across the wait, as it may be removed from the account meanwhile.
    // If the fetch throws, the earlier token and id stay in place.
    const auto self = shared_from_this();
    try {
        m_token = co_await GetAuth().GetToken(false);
        m_userID = GetAuth().GetCurrentUser()->m_userID;
    } catch (const AuthError& error) {
        Log::Warning("Fetching the ID token failed: {}", error.what());
    }
}

// Either match is enough. Before a sign-in has stored an id, the user's provider list decides,
// which is how a user kept from the last run is recognised.
bool OnlineProvider::GetUserIsUsingProvider(const AuthUser& user) const {
    return user.m_userID == m_userID || user.GetHasProvider(GetProviderId());
}

std::optional<AuthUser> OnlineProvider::GetSignedInUser() const {
    const auto& user = GetAuth().GetCurrentUser();
    Log::Info("GetSignedInUser check: {} == {}", user ? fmt::to_string(fmt::join(user->m_providerIDs, ",")) : "null",
              GetProviderId());
    return user && GetUserIsUsingProvider(*user) ? user : std::nullopt;
}

} // namespace glyph
