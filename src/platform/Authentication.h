// The sign-in service: turns a credential into a user, remembers that user from run to run, and issues the short-lived
// tokens that prove to the game server who is asking.
#pragma once

#include "core/DateTime.h"
#include "core/Routine.h"
#include "core/ServiceProtocol.h"
#include "core/Signal.h"

namespace glyph {

// Its text is fit to show to the player.
class AuthError : public std::runtime_error {
public:
    AuthError(AuthErrorCode code, const std::string& text, int httpStatus = 0)
        : std::runtime_error(text), m_code(code), m_httpStatus(httpStatus) {}

    AuthErrorCode GetCode() const { return m_code; }
    // Of a request that the service answered with a refusal of its own; 0 for any other failure.
    int GetHttpStatus() const { return m_httpStatus; }
    // Whether a link failed because the credential has an account of its own.
    bool GetIsConflict() const;

private:
    AuthErrorCode m_code;
    int m_httpStatus;
};

struct Credential {
    std::string m_providerID;
    // The address of an e-mail login.
    std::string m_email;
    // A password or a platform's code. Never logged.
    std::string m_secret;
};

struct IdToken {
    static constexpr std::chrono::minutes LIFETIME{60};

    std::string m_text;
    DateTime m_receivedTime;
};

// Every task throws AuthError when it fails, and one that succeeds has brought the current user up to date.
class Authentication {
public:
    virtual ~Authentication() = default;

    virtual const std::optional<AuthUser>& GetCurrentUser() const = 0;

    // Keeps the current user if that is anonymous.
    virtual Task<AuthUser> SignInAnonymously() = 0;
    virtual Task<AuthUser> SignInWithCredential(Credential credential) = 0;
    // Makes the credential one more way of signing in as the current user.
    virtual Task<AuthUser> LinkWithCredential(Credential credential) = 0;
    // The same for a platform's credential, taking it from whichever user has it.
    virtual Task<AuthUser> BindCredential(Credential credential) = 0;
    virtual Task<AuthUser> UpdateDisplayName(std::string displayName) = 0;
    virtual void SignOut() = 0;

    // A user whom the service no longer knows is signed out.
    virtual Task<IdToken> GetToken(bool forceRefresh) = 0;

    Signal<> m_stateChanged;
    Signal<> m_idTokenChanged;
};

} // namespace glyph
