/*
 * Runs requests as coroutines, from credentials to answer. SendPostRequest starts
 * PostRequestRoutine, which awaits Post and then calls back; Post makes sure of a token, sends
 * through Transfer and tries once more after an UNAUTHORIZED reply. Requests share one overlay
 * through two counters, so each OpenOverlay must be matched by exactly one CloseOverlay, or the
 * load screen stays up or closes too early.
 */
#include "online/requests/RequestPipeline.h"

#include "core/Log.h"
#include "core/Record.h"
#include "core/TextFunctions.h"
#include "online/OnlineManager.h"

namespace glyph {
namespace {

constexpr std::string_view API_VERSION_KEY = "apiKey";
constexpr std::string_view ANALYTICS_URL_KEY = "AnalyticsUrl";
constexpr std::string_view NOT_SIGNED_IN = "Could not sign in to the game server.\nPlease try again later.";

} // namespace

const std::string& RequestPipeline::GetBaseUrl() const {
    return m_hub.m_platform.m_serverUrl;
}

std::string RequestPipeline::GetAnalyticsBaseUrl() const {
    const std::string url = m_hub.m_settings.GetRemoteConfigValue(ANALYTICS_URL_KEY).value_or("");
    // A missing setting and a blank one both lead to the game server.
    return GetIsBlank(url) ? GetBaseUrl() : url;
}

Json RequestPipeline::GetCredentials() const {
    Json credentials;
    credentials.Set(CALLER_ID_KEY, m_hub.m_account.GetUserID());
    credentials.Set(TOKEN_ID_KEY, ToJsonValue(m_hub.m_account.GetToken()));
    credentials.Set(API_VERSION_KEY, CLIENT_API_VERSION);
    return credentials;
}

void RequestPipeline::RenewCredentials(Json& body) const {
    // The user ID is renewed along with the token, because signing in may have changed who the
    // player is since the body was built.
    const Json credentials = GetCredentials();
    for (const auto& [key, value] : credentials.AsObject())
        body.Set(key, value);
}

void RequestPipeline::SendPostRequest(std::string url, Json body, bool displayLoadScreen, OnWebRequest callback) {
    m_hub.StartRoutine(PostRequestRoutine(std::move(url), std::move(body), displayLoadScreen, std::move(callback)));
}

Routine RequestPipeline::PostRequestRoutine(std::string url, Json body, bool displayLoadScreen, OnWebRequest callback) {
    const HttpResponse response = co_await Post(std::move(url), std::move(body), displayLoadScreen);
    if (callback)
        Log::Guard("A request's callback", [&] { callback(response.GetIsSuccess(), response.m_text); });
}

Task<HttpResponse> RequestPipeline::Post(std::string url, Json body, bool displayLoadScreen) {
    m_hub.DebugLog("PostRequest at url: " + url);
    // Looks at the body's own token, not the account's. A body built with a token that has since
    // been replaced goes out as it is, and relies on the retry below.
    bool hasToken = !body[TOKEN_ID_KEY].GetIsNull();
    if (!hasToken) {
        m_hub.DebugLog(fmt::format("PostRequest {} ID token is blank, waiting until set", url));
        hasToken = co_await m_hub.m_account.AcquireToken();
        RenewCredentials(body);
        if (hasToken)
            m_hub.DebugLog(fmt::format("PostRequest {} ID token is now set, continuing", url));
    }
    // Only once the request can go: the wait for a token shows nothing.
    if (displayLoadScreen)
        OpenOverlay();

    // The answer when no token could be had: nothing is sent, and this text goes to the caller and
    // the overlay.
    HttpResponse response{.m_text = std::string(NOT_SIGNED_IN)};
    if (hasToken) {
        response = co_await Transfer(HttpRequest::Post(url, body));
        // The server keeps only the latest tokens, so a body built some refreshes ago goes again with the current one,
        // or with a new one when the current one itself was refused: the request is not lost for want of it.
        if (response.m_status == HttpResponse::UNAUTHORIZED) {
            // Say the body carries A. If the account holds B by now, only A is out of date, and B
            // is kept for the retry. If the account still holds A, that is the refused one, and it
            // must go so that a new one is fetched.
            if (ToJsonValue(m_hub.m_account.GetToken()) == body[TOKEN_ID_KEY])
                m_hub.m_account.DiscardToken();
            bool hasCurrentToken = m_hub.m_account.GetToken().has_value();
            if (!hasCurrentToken)
                hasCurrentToken = co_await m_hub.m_account.AcquireToken();
            if (hasCurrentToken) {
                RenewCredentials(body);
                response = co_await Transfer(HttpRequest::Post(url, body));
            }
            // There is no third try. Dropping the token makes the next body start without one, and
            // so wait for a fresh one.
            if (response.m_status == HttpResponse::UNAUTHORIZED)
                m_hub.m_account.DiscardToken();
        }
    } else {
        // Stands in for the frame that Transfer would have taken, so the caller is not called back
        // from inside its own call here either.
        co_await NextFrame();
    }

    std::optional<std::string> error;
    if (!response.GetIsSuccess()) {
        error = response.m_text;
        m_hub.DebugLog(fmt::format("PostRequest error: {} {}", url, response.m_text));
    }
    if (displayLoadScreen)
        co_await CloseOverlay(error);
    co_return response;
}

Task<HttpResponse> RequestPipeline::Get(std::string url, bool displayLoadScreen, std::optional<int> expectedFailure) {
    if (displayLoadScreen)
        OpenOverlay();
    HttpRequest request{url};
    const HttpResponse response = co_await Transfer(std::move(request));

    std::optional<std::string> error;
    if (!response.GetIsSuccess()) {
        m_hub.DebugLog(fmt::format("GetRequest error: {} {}", url, response.m_text));
        // With no expected status this is true for every failure. With 404 expected, a 404 leaves
        // the error empty and the overlay closes quietly, though the caller still gets the failed
        // response.
        if (response.m_status != expectedFailure)
            error = response.m_text;
    }
    if (displayLoadScreen)
        co_await CloseOverlay(error);
    co_return response;
}

// Takes at least a frame however quick the transport is, so that no caller is called back from inside its own call.
Task<HttpResponse> RequestPipeline::Transfer(HttpRequest request) {
    // Sent before the frame's wait, so that the two overlap instead of adding up.
    const Future<HttpResponse> answer = m_hub.m_platform.m_http.Send(std::move(request));
    co_await NextFrame();
    co_return co_await answer;
}

void RequestPipeline::OpenOverlay() {
    ++m_coveredRequests;
    // A load screen must not cover an error that the player has yet to dismiss. The request is
    // counted all the same, and CloseOverlay brings the screen back for it.
    if (m_errorsShown == 0)
        m_hub.m_host.DisplayLoadScreen();
}

Routine RequestPipeline::CloseOverlay(std::optional<std::string> error) {
    OnlineHost& host = m_hub.m_host;
    --m_coveredRequests;
    if (!error) {
        // With two requests covered, the first success takes the count from 2 to 1 and the screen
        // stays; the second takes it to 0 and closes it.
        if (m_coveredRequests == 0 && m_errorsShown == 0)
            host.CloseLoadScreen();
        co_return;
    }
    ++m_errorsShown;
    host.DisplayLoadError(*error);
    // The player's dismissal is noticed by asking the host on each frame, so whoever awaits this
    // routine is held until then.
    while (host.GetIsLoadScreenActive())
        co_await NextFrame();
    // If one request failed while another was running, the counts are now 0 errors and 1 request,
    // so the load screen returns for the one left. While other errors are still counted, the last
    // of them does this.
    if (--m_errorsShown == 0 && m_coveredRequests > 0)
        host.DisplayLoadScreen();
}

} // namespace glyph
