/*
 * Runs the player's sign-in as one coroutine that concurrent callers share: an e-mail login first
 * if there is one, then the platform's, and an anonymous one as the last resort. The save is
 * initialised afterwards, also when the sign-in failed. Of the providers held here one is the main
 * one, and it supplies the user id, the token and the access to the cloud save. Update renews the
 * token by its age, with growing pauses after failures, and a change of user or main provider is
 * passed on to the profile.
 */
#include "online/account/Account.h"

#include "core/Log.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"
#include "online/account/Providers.h"
#include "progress/PlayerProgress.h"
#include "progress/save/SaveKeys.h"

namespace glyph {
namespace {

constexpr std::chrono::minutes TOKEN_REFRESH_AGE{57};
constexpr TimeSpan FIRST_REFRESH_DELAY = std::chrono::seconds(5);
constexpr TimeSpan LONGEST_REFRESH_DELAY = std::chrono::minutes(5);

} // namespace

Account::Account(OnlineManager& hub)
    : m_hub(hub), m_onStateChanged(hub.m_platform.m_auth.m_stateChanged.Connect([this] { AuthStateChanged(); })),
      m_onTokenChanged(hub.m_platform.m_auth.m_idTokenChanged.Connect([this] { IdTokenChanged(); })) {
    UpdateIdentity();
}

Future<bool> Account::SignIn(bool forceSignIn) {
    // A caller that arrives during a sign-in shares its future, and its own forceSignIn is
    // ignored. The future is stored before the routine starts, so it is there whenever
    // m_isSigningIn is set.
    if (!m_isSigningIn) {
        const Promise<bool> result;
        m_signInResult = result.GetFuture();
        m_hub.StartRoutine(SignInRoutine(forceSignIn, result));
    }
    return *m_signInResult;
}

Routine Account::SignInRoutine(bool forceSignIn, Promise<bool> result) {
    // Stays set while the save is loaded and OnSignIn runs. Until then Update starts no token
    // refresh, and AcquireToken waits instead of signing in a second time.
    m_isSigningIn = true;
    bool success = false;
    try {
        success = co_await SignInProviders(forceSignIn);
    } catch (const std::exception& error) {
        Log::Error("Signing in failed: {}", error.what());
    }
    Log::Guard("Loading the save", [&] {
        m_hub.m_progress.m_save.Initialize();
        ProviderEmail::MoveOldPassword(m_hub);
        UpdateIdentity();
        m_hub.m_social.ProcessAuthentication(success);
    });
    co_await OnSignIn(success);
    // Cleared before the result is given, so that whoever wakes on it can start another sign-in.
    m_isSigningIn = false;
    result.Resolve(success);
}

Task<bool> Account::SignInProviders(bool forceSignIn) {
    ProviderEmail::MoveOldPassword(m_hub);
    bool success = co_await ProviderEmail::GetHasSignIn(m_hub);
    if (success)
        success = co_await RegisterProvider<ProviderEmail>(forceSignIn);

    // The platform's sign-in is always worth asking for: it is what brings the cloud save.
    const bool hasPlayGames = co_await RegisterProvider<ProviderGooglePlayGames>(forceSignIn);
    if (hasPlayGames) {
        // Over an e-mail login of the same player too: only it shows the leaderboards and keeps the save in the cloud.
        SetMainProvider(GetProvider<ProviderGooglePlayGames>());
        co_return true;
    }

    // An anonymous sign-in would take the place of a real user, e-mail or platform, who is only out of reach for now;
    // a game played on it would then keep this installation from them for good.
    const auto& user = m_hub.m_platform.m_auth.GetCurrentUser();
    if (success || forceSignIn || (user && !user->GetIsAnonymous()))
        co_return success;
    // Not forced, so this provider is tried only when it is new; later calls just report whether
    // it is signed in. The promotion below covers that case, as RegisterProvider makes a provider
    // main only in the call that signs it in.
    success = co_await RegisterProvider<ProviderAnonymous>(false);
    if (success)
        SetMainProvider(GetProvider<ProviderAnonymous>());
    co_return success;
}

// Gives whether the provider is signed in. One that has failed before is tried again only by force.
template <class T>
Task<bool> Account::RegisterProvider(bool force) {
    // Must be read before CreateProvider, which adds the missing one.
    const bool isNew = !GetProvider<T>();
    const std::shared_ptr<T> provider = CreateProvider<T>();
    bool hasSignedIn = false;
    if (isNew || (force && !provider->GetIsSignedIn())) {
        try {
            hasSignedIn = co_await provider->SignIn(force);
        } catch (const AuthError& error) {
            Log::Warning("Signing in with {} failed: {}", provider->GetProviderId(), error.what());
        }
    }
    // A provider that has just signed in takes over unless the main one is both preferred and
    // signed in.
    if (hasSignedIn && (!GetIsPreferredProvider(m_mainProvider.get()) || !GetIsLoggedIn()))
        SetMainProvider(provider);
    // The provider may have removed itself during SignIn. The lookup then no longer finds it, and
    // the answer is false.
    co_return provider == GetProvider<T>() && provider->GetIsSignedIn();
}

Routine Account::OnSignIn(bool succeeded) {
    m_hub.DebugLog(fmt::format("OnSignInSuccess:{}", succeeded));
    // The exchange runs only on success, so failed sign-ins leave the work below to the first one
    // that succeeds, and later successes skip it.
    if (!succeeded || std::exchange(m_signedIn, true))
        co_return;
    co_await m_hub.m_settings.Fetch();
    if (m_hub.m_platform.m_push.m_isTokenRegistrationOnInitEnabled)
        m_hub.m_notifications.InitializeNotifications();
    else
        Log::Info("Notifications have been initialized to be turned off, so skipping");
}

void Account::SignOut() {
    // Ends only once the list is empty, so each provider's SignOut has to take it off the list
    // through RemoveProvider.
    while (!m_onlineProviders.empty())
        m_onlineProviders.back()->SignOut();
}

void Account::AddProvider(std::shared_ptr<OnlineProvider> provider) {
    m_onlineProviders.push_back(provider);
    if (!m_mainProvider)
        SetMainProvider(std::move(provider));
}

void Account::RemoveProvider(const OnlineProvider& provider) {
    // From here on only the address of the provider is used, since the list may have held the last
    // share of it.
    std::erase_if(m_onlineProviders, [&](const auto& entry) { return entry.get() == &provider; });
    if (m_mainProvider.get() == &provider)
        m_mainProvider = m_onlineProviders.empty() ? nullptr : m_onlineProviders.back();
    UpdateIdentity();
}

// The profile carries its player's id and name.
void Account::SetMainProvider(std::shared_ptr<OnlineProvider> provider) {
    m_mainProvider = std::move(provider);
    UpdateIdentity();
}

bool Account::GetIsPreferredProvider(const OnlineProvider* provider) const {
    // A provider that is not a full one stops being preferred once the stored
    // FULL_PROVIDER_SIGNED_IN is above zero.
    return !provider || provider->GetIsFullProvider() || m_hub.m_progress.m_prefs.GetInt(FULL_PROVIDER_SIGNED_IN) <= 0;
}

CloudSave* Account::GetCloudSave() const {
    const auto* playGames = dynamic_cast<const ProviderGooglePlayGames*>(m_mainProvider.get());
    return playGames ? &playGames->GetCloudSave() : nullptr;
}

std::string Account::GetUserID() const {
    if (m_mainProvider && !m_mainProvider->GetUserID().empty())
        return m_mainProvider->GetUserID();
    const auto& user = m_hub.m_platform.m_auth.GetCurrentUser();
    return user ? user->m_userID : "";
}

std::string Account::GetDisplayName() const {
    return m_hub.m_progress.m_profile.GetDisplayName();
}

std::string Account::GetEmail() const {
    const auto& user = m_hub.m_platform.m_auth.GetCurrentUser();
    return user ? user->m_email : "";
}

std::string Account::GetAuthProvider() const {
    std::string ids;
    if (const auto& user = m_hub.m_platform.m_auth.GetCurrentUser()) {
        for (const std::string& id : user->m_providerIDs)
            ids += id + ' ';
    }
    return ids;
}

Routine Account::SetDisplayName(std::string displayName) {
    co_await TrySetDisplayName(std::move(displayName));
}

Task<bool> Account::TrySetDisplayName(std::string displayName) {
    if (!GetIsLoggedIn()) {
        Log::Info("Could not set user profile, nobody is signed in");
        co_return true;
    }
    try {
        co_await m_hub.m_platform.m_auth.UpdateDisplayName(displayName);
    } catch (const AuthError& error) {
        // Only this status counts as a refusal. Other errors are logged and end in true below.
        if (error.GetHttpStatus() == HttpResponse::BAD_REQUEST) {
            Log::Info("The server refused the name");
            co_return false;
        }
        Log::Warning("Could not set user profile: {}", error.what());
    }
    co_return true;
}

void Account::UpdateIdentity() {
    std::string name = m_mainProvider ? m_mainProvider->GetDisplayName() : "";
    if (const auto& user = m_hub.m_platform.m_auth.GetCurrentUser(); user && name.empty())
        name = user->m_displayName;
    m_hub.m_progress.m_profile.SetIdentity(GetUserID(), std::move(name));
}

void Account::AuthStateChanged() {
    UpdateIdentity();
    const auto& user = m_hub.m_platform.m_auth.GetCurrentUser();
    const std::string userID = user ? user->m_userID : "";
    const std::string before = std::exchange(m_lastUserID, userID);
    if (userID == before)
        return;
    // Never their address: the log goes into support requests.
    m_hub.DebugLog(userID.empty() ? "Signed out " + before : fmt::format("Signed in {} {}", userID, GetAuthProvider()));
}

void Account::IdTokenChanged() {
    // Goes through a copy, because a provider that removes itself in its handler would otherwise
    // change the list under the loop. The copy also keeps it alive until its call returns.
    for (const auto& provider : std::vector(m_onlineProviders))
        provider->IdTokenChanged();
}

// A clock that was set back makes a token no younger.
TimeSpan Account::GetTokenAge() const {
    // GetToken dereferences m_mainProvider with no check of its own, so the age measured from a
    // default DateTime must not fall below IdToken::LIFETIME.
    const DateTime received = m_mainProvider ? m_mainProvider->GetToken().m_receivedTime : DateTime();
    // A token received at 12:00 with the clock now at 10:00 has an age of two hours, not minus
    // two, and so is due for a refresh.
    return std::chrono::abs(m_hub.m_progress.m_clock.GetUtcNow() - received);
}

std::optional<std::string> Account::GetToken() const {
    return GetTokenAge() < IdToken::LIFETIME ? std::optional(m_mainProvider->GetToken().m_text) : std::nullopt;
}

void Account::DiscardToken() {
    if (m_mainProvider)
        m_mainProvider->DiscardToken();
}

Task<bool> Account::AcquireToken() {
    if (!GetIsBusy() && GetIsLoggedIn()) {
        ForceTokenRefresh();
        // A copy, since m_fetchingToken can be given another routine while this one is awaited.
        const RoutineHandle refreshing = m_fetchingToken;
        co_await refreshing;
    }
    // A refresh may have found that the user must sign in again.
    if (!GetIsBusy() && !GetIsLoggedIn())
        SignIn(true);
    // Stops at the first token, which can be before the sign-in has ended, or when nothing is
    // running that could still bring one.
    while (GetIsBusy() && !GetToken())
        co_await NextFrame();
    co_return GetToken().has_value();
}

void Account::ForceTokenRefresh() {
    if (!m_fetchingToken.GetIsRunning() && m_hub.m_platform.m_auth.GetCurrentUser())
        m_fetchingToken = m_hub.StartRoutine(RefreshToken());
}

Routine Account::RefreshToken() {
    m_hub.DebugLog("Manually refreshing token");
    try {
        // The result is not used here: the providers hear of a new token through IdTokenChanged.
        co_await m_hub.m_platform.m_auth.GetToken(true);
        m_refreshDelay = {};
    } catch (const AuthError& error) {
        Log::Warning("Refreshing the token failed: {}", error.what());
        // The first failure doubles zero, which the clamp raises to 5 seconds. Further ones give
        // 10, 20, 40, 80 and 160, and then 320 is cut to 300. A success goes back to zero.
        m_refreshDelay = std::clamp(2 * m_refreshDelay, FIRST_REFRESH_DELAY, LONGEST_REFRESH_DELAY);
    }
    m_lastRefreshTime = m_hub.m_progress.m_clock.GetUtcNow();
}

void Account::Update() {
    if (m_signedIn && !m_isSigningIn && GetTokenAge() >= TOKEN_REFRESH_AGE && GetIsLoggedIn() &&
        std::chrono::abs(m_hub.m_progress.m_clock.GetUtcNow() - m_lastRefreshTime) >= m_refreshDelay)
        ForceTokenRefresh();
}

} // namespace glyph
