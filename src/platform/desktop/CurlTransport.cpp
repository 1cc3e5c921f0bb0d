/*
 * Runs HTTP transfers on one worker thread through a libcurl multi handle. Send queues a transfer
 * under the mutex and wakes the worker, which starts it, drives it, settles its future and removes
 * it from the list. The multi handle is used by the worker alone, except for wakeups and for setup
 * and teardown, when no worker runs. The mutex guards the list and is not held while libcurl moves
 * data, so a slow server does not hold up callers.
 */
#include "platform/desktop/CurlTransport.h"

#include "core/Gzip.h"
#include "core/Strings.h"

#include <arpa/inet.h>
#include <curl/curl.h>

namespace glyph {
namespace {

using RealClock = std::chrono::steady_clock;

constexpr long MAX_REDIRECTS = 5;
constexpr int LONGEST_SLEEP_MILLISECONDS = 1000;

// Empty when the address cannot be parsed or lacks that part, so a caller that compares the result
// finds no match.
std::string GetUrlPart(const std::string& url, CURLUPart part) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), part, &text, 0) != CURLUE_OK)
        return {};
    const std::unique_ptr<char, decltype(&curl_free)> owner(text, curl_free);
    return text;
}

bool GetIsLoopback(const std::string& url) {
    const std::string host = GetUrlPart(url, CURLUPART_HOST);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) == 1)
        return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
    return host == "localhost" || host == "[::1]";
}

// The player reads it: a request that never reached the server changed nothing there, and may be made again.
constexpr std::string_view NEVER_ARRIVED_NOTE = ".\nNothing is lost: try again when you are online.";

bool GetNeverArrived(CURLcode result) {
    return result == CURLE_COULDNT_CONNECT || result == CURLE_COULDNT_RESOLVE_HOST ||
           result == CURLE_COULDNT_RESOLVE_PROXY;
}

} // namespace

// One request and its libcurl handle. The handle's callbacks point back at this object, so it must
// stay where it was built; the list never moves it.
class CurlTransport::Transfer {
public:
    Transfer(HttpRequest request, HttpPatience patience, const std::string& certificateAuthorities)
        : m_request(std::move(request)) {
        Set(CURLOPT_URL, m_request.m_url.c_str());
        Set(CURLOPT_NOSIGNAL, 1L);
        Set(CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_1));
        Set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(patience.m_toConnect.count()));
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, MAX_REDIRECTS);
        // A plain HTTP request to this machine may be redirected too, but only to HTTPS.
        Set(CURLOPT_REDIR_PROTOCOLS_STR, "https");
        if (!certificateAuthorities.empty())
            Set(CURLOPT_CAINFO, certificateAuthorities.c_str());
        // A proxy named in the environment would otherwise receive requests meant for this
        // machine.
        if (GetIsLoopback(m_request.m_url))
            Set(CURLOPT_NOPROXY, "*");
        Set(CURLOPT_WRITEFUNCTION, &OnBody);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_HEADERFUNCTION, &OnHeader);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_XFERINFOFUNCTION, &OnProgress);
        Set(CURLOPT_XFERINFODATA, this);
        Set(CURLOPT_NOPROGRESS, 0L);
        m_silenceLimit = patience.m_silence;

        if (const auto& body = m_request.m_body) {
            // libcurl keeps this pointer without copying the bytes, so the body must stay in
            // m_request for as long as the handle is in use.
            Set(CURLOPT_POSTFIELDS, body->data());
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body->size()));
            // Otherwise a large body waits a round trip for leave to be sent.
            m_request.m_headers.emplace_back("Expect:");
        }
        for (const std::string& header : m_request.m_headers)
            m_headers = curl_slist_append(m_headers, header.c_str());
        Set(CURLOPT_HTTPHEADER, m_headers);
    }
    ~Transfer() {
        // The handle still refers to the header list, so it goes first.
        curl_easy_cleanup(m_handle);
        curl_slist_free_all(m_headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    void Finish(CURLcode result) {
        HttpResponse response;
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(m_handle, CURLINFO_RESPONSE_CODE, &status);
            response.m_status = static_cast<int>(status);
            response.m_text = std::move(response.GetIsSuccess() ? m_body : m_statusLine);
        } else {
            // The silence test is what aborts by callback, so that result is worded as a timeout.
            // The status stays 0.
            response.m_text =
                curl_easy_strerror(result == CURLE_ABORTED_BY_CALLBACK ? CURLE_OPERATION_TIMEDOUT : result);
            if (GetNeverArrived(result))
                response.m_text += NEVER_ARRIVED_NOTE;
        }
        m_answer.Resolve(std::move(response));
    }

    CURL* const m_handle = curl_easy_init();
    const RealClock::time_point m_sentTime = RealClock::now();
    const Promise<HttpResponse> m_answer{};
    bool m_isStarted = false;

private:
    void Set(CURLoption option, auto value) { curl_easy_setopt(m_handle, option, value); }

    static size_t OnBody(char* bytes, size_t, size_t size, void* self) {
        std::string& body = static_cast<Transfer*>(self)->m_body;
        // Taking fewer bytes than offered makes libcurl fail the transfer, which ends a body that
        // passes the limit.
        return body.append(bytes, size).size() <= MAX_INFLATED_SIZE ? size : 0;
    }

    static size_t OnHeader(char* bytes, size_t, size_t size, void* self) {
        // After a redirect, the later response's status line replaces the earlier one.
        if (const std::string_view line(bytes, size); line.starts_with("HTTP/"))
            static_cast<Transfer*>(self)->m_statusLine = Trim(line);
        return size;
    }

    // Gives up after a silence. The library's own test averages over several seconds, and so runs late.
    static int OnProgress(void* self, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        // Any change in the byte total restarts the silence. With a limit of 30 seconds, a
        // transfer that last moved bytes at second 12 is given up from second 42, when the nonzero
        // result aborts it.
        if (std::exchange(transfer.m_bytesMoved, received + sent) != received + sent)
            transfer.m_lastHeardTime = RealClock::now();
        return RealClock::now() - transfer.m_lastHeardTime >= transfer.m_silenceLimit;
    }

    HttpRequest m_request;
    curl_slist* m_headers = nullptr;
    std::string m_body;
    std::string m_statusLine;
    std::chrono::seconds m_silenceLimit;
    curl_off_t m_bytesMoved = 0;
    RealClock::time_point m_lastHeardTime = m_sentTime;
};

CurlTransport::CurlTransport(HttpPatience patience, std::filesystem::path certificateAuthorities)
    : m_patience(patience), m_certificateAuthorities(std::move(certificateAuthorities)) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    m_multi = curl_multi_init();
    m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

CurlTransport::~CurlTransport() {
    m_thread.request_stop();
    // Cuts short the worker's sleep, which could otherwise hold up the join for a second.
    curl_multi_wakeup(m_multi);
    m_thread.join();
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
    curl_global_cleanup();
}

bool CurlTransport::GetIsAllowed(const std::string& url) {
    const std::string scheme = GetUrlPart(url, CURLUPART_SCHEME);
    return scheme == "https" || (scheme == "http" && GetIsLoopback(url));
}

Future<HttpResponse> CurlTransport::Send(HttpRequest request) {
    if (!GetIsAllowed(request.m_url))
        return MakeReadyFuture(HttpResponse{.m_text = "Insecure connection not allowed"});
    const std::scoped_lock lock(m_mutex);
    const Transfer& transfer = m_transfers.emplace_back(std::move(request), m_patience, m_certificateAuthorities);
    curl_multi_wakeup(m_multi);
    // Taken while the lock is held, since the worker may erase the transfer once the lock is free.
    return transfer.m_answer.GetFuture();
}

void CurlTransport::WaitUntilIdle(std::chrono::milliseconds patience) {
    std::unique_lock lock(m_mutex);
    while (!m_transfers.empty()) {
        // The newest transfer sets the deadline, which is worked out again after each wakeup
        // because more may have been sent. With a patience of 5 seconds and the newest sent 2
        // seconds ago, this waits at most 3 more.
        const auto deadline = m_transfers.back().m_sentTime + patience;
        if (m_finished.wait_until(lock, deadline) == std::cv_status::timeout)
            return;
    }
}

void CurlTransport::Run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
        {
            const std::scoped_lock lock(m_mutex);
            for (Transfer& transfer : m_transfers) {
                if (!std::exchange(transfer.m_isStarted, true))
                    curl_multi_add_handle(m_multi, transfer.m_handle);
            }
        }
        int running = 0;
        curl_multi_perform(m_multi, &running);
        FinishTransfers();
        curl_multi_poll(m_multi, nullptr, 0, LONGEST_SLEEP_MILLISECONDS, nullptr);
    }
}

void CurlTransport::FinishTransfers() {
    int remaining = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_multi, &remaining)) {
        const std::scoped_lock lock(m_mutex);
        const auto transfer = std::ranges::find(m_transfers, message->easy_handle, &Transfer::m_handle);
        // The result is read before the handle is removed, because removal makes the message
        // invalid.
        transfer->Finish(message->data.result);
        curl_multi_remove_handle(m_multi, transfer->m_handle);
        m_transfers.erase(transfer);
        m_finished.notify_all();
    }
}

} // namespace glyph
