// The road of every request to the game server: its credentials, the wait for a token, the overlay, and the answer.
#pragma once

#include "platform/Http.h"
#include "rules/records/ServerRecords.h"

#include <functional>

namespace glyph {

class OnlineManager;

// With the reply's body, or with the error's text. It runs on a later frame; where a failure is shown on the overlay,
// once the player has dismissed that. It may be empty.
using OnWebRequest = std::function<void(bool success, const std::string& resultText)>;

class RequestPipeline {
public:
    explicit RequestPipeline(OnlineManager& hub) : m_hub(hub) {}

    const std::string& GetBaseUrl() const;
    std::string GetAnalyticsBaseUrl() const;
    static Environment GetServerEnvironment() { return Environment::PROD; }

    // The start of every body. Its token is null when there is no good one yet.
    Json GetCredentials() const;

    // A body with no token waits while the player is being signed in, and otherwise tries that once.
    void SendPostRequest(std::string url, Json body, bool displayLoadScreen, OnWebRequest callback);
    Task<HttpResponse> Post(std::string url, Json body, bool displayLoadScreen);
    // Sends no credentials. A failure with that status is left off the overlay.
    Task<HttpResponse> Get(std::string url, bool displayLoadScreen, std::optional<int> expectedFailure);

    // For other work that the player must wait for. Closing with an error shows it, and lasts until it is dismissed.
    void OpenOverlay();
    Routine CloseOverlay(std::optional<std::string> error);

private:
    // Puts the current user and token into a body built before.
    void RenewCredentials(Json& body) const;
    Routine PostRequestRoutine(std::string url, Json body, bool displayLoadScreen, OnWebRequest callback);
    Task<HttpResponse> Transfer(HttpRequest request);

    OnlineManager& m_hub;
    // They share the overlay, which closes after the last.
    int m_coveredRequests = 0;
    int m_errorsShown = 0;
};

} // namespace glyph
