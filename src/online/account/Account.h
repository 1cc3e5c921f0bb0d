// Who the player is: signs them in through the providers, picks the main one, and keeps its token fresh. Their id and
// name are passed on to their Profile.
#pragma once

#include "online/account/OnlineProvider.h"
#include "online/requests/RequestPipeline.h"

#include <concepts>

namespace glyph {

class CloudSave;

class Account {
public:
    explicit Account(OnlineManager& hub);

    // Never fails by throwing, and leaves the save loaded however it ends. While one runs, another waits for its
    // result. Only one that is not forced falls back on an anonymous account.
    Future<bool> SignIn(bool forceSignIn);
    // What follows the first success of a run: the remote configuration and notifications.
    Routine OnSignIn(bool succeeded);
    void SignOut();

    // Both show the overlay, and why they failed on it. The first gives the current player an e-mail login, and the
    // second makes this installation that of the login's player, merging its progress into theirs.
    void CreateAccount(std::string displayName, std::string email, std::string password, OnWebRequest callback);
    void LogIn(std::string email, std::string password, OnWebRequest callback);

    // The main provider says that it is signed in.
    bool GetIsLoggedIn() const { return m_mainProvider && m_mainProvider->GetIsSignedIn(); }
    // A sign-in has succeeded in this run.
    bool GetIsSignedIn() const { return m_signedIn; }
    bool GetIsAnonymous() const { return m_mainProvider && !m_mainProvider->GetIsFullProvider(); }
    // The main provider's user, the one whose token the requests carry. Until it has signed in, as out of reach of the
    // server, the player is still the current user from the last run.
    std::string GetUserID() const;
    std::string GetDisplayName() const;
    // Empty without an e-mail login.
    std::string GetEmail() const;
    // The current user's provider ids, each followed by a space.
    std::string GetAuthProvider() const;
    Routine SetDisplayName(std::string displayName);
    // False when the server refuses the name, as one that would read as a name the game shows for others. A name that
    // cannot be sent now is taken, and the server keeps the one it has.
    Task<bool> TrySetDisplayName(std::string displayName);

    // None when there is none that the server would take.
    std::optional<std::string> GetToken() const;
    // Waits for a sign-in or refresh that is running, or else tries one. False when there is still no token.
    Task<bool> AcquireToken();
    void ForceTokenRefresh();
    // For when the server has refused the token.
    void DiscardToken();
    bool GetIsBusy() const { return m_isSigningIn || m_fetchingToken.GetIsRunning(); }

    // Null unless the main provider keeps the save in the cloud.
    CloudSave* GetCloudSave() const;

    OnlineProvider* GetMainProvider() const { return m_mainProvider.get(); }
    template <std::derived_from<OnlineProvider> T>
    bool GetIsMainProvider() const {
        return dynamic_cast<T*>(m_mainProvider.get()) != nullptr;
    }
    // Null when there is none of that class.
    template <std::derived_from<OnlineProvider> T>
    std::shared_ptr<T> GetProvider() const {
        for (const auto& provider : m_onlineProviders) {
            if (auto found = std::dynamic_pointer_cast<T>(provider))
                return found;
        }
        return nullptr;
    }
    // Adds one unless there is one. It is not signed in.
    template <std::derived_from<OnlineProvider> T>
    std::shared_ptr<T> CreateProvider() {
        if (!GetProvider<T>())
            AddProvider(std::make_shared<T>(m_hub));
        return GetProvider<T>();
    }
    void RemoveProvider(const OnlineProvider& provider);
    bool GetIsPreferredProvider(const OnlineProvider* provider) const;

    // Gives the profile the current id and name.
    void UpdateIdentity();
    void Update();

private:
    template <class T>
    Task<bool> RegisterProvider(bool force);
    void AddProvider(std::shared_ptr<OnlineProvider> provider);
    void SetMainProvider(std::shared_ptr<OnlineProvider> provider);
    Routine SignInRoutine(bool forceSignIn, Promise<bool> result);
    Task<bool> SignInProviders(bool forceSignIn);
    Routine RefreshToken();
    TimeSpan GetTokenAge() const;
    void AuthStateChanged();
    void IdTokenChanged();

    Routine RunForm(Routine work, OnWebRequest callback);
    Routine CreateAccountRoutine(std::string displayName, Credential credential);
    Routine LogInRoutine(Credential credential);
    void KeepLogin(const Credential& credential);

    OnlineManager& m_hub;
    // A provider may remove itself part-way through a task, so whoever awaits one holds a share of it.
    std::vector<std::shared_ptr<OnlineProvider>> m_onlineProviders;
    std::shared_ptr<OnlineProvider> m_mainProvider;
    bool m_signedIn = false;
    std::string m_lastUserID;

    bool m_isSigningIn = false;
    std::optional<Future<bool>> m_signInResult;
    RoutineHandle m_fetchingToken;
    DateTime m_lastRefreshTime;
    TimeSpan m_refreshDelay{};

    Connection m_onStateChanged;
    Connection m_onTokenChanged;
};

} // namespace glyph
