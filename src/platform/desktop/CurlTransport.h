// HTTP on a thread of its own. Certificates are checked, and plain HTTP goes nowhere but to this machine.
#pragma once

#include "platform/Http.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <list>
#include <mutex>
#include <thread>

namespace glyph {

struct HttpPatience {
    std::chrono::seconds m_toConnect{10};
    std::chrono::seconds m_silence{30};
};

class CurlTransport final : public HttpTransport {
public:
    // A server's certificate must lead to one of the authorities in the PEM file; with none, to one that the system
    // trusts.
    explicit CurlTransport(HttpPatience patience = {}, std::filesystem::path certificateAuthorities = {});
    // Abandons what is in flight.
    ~CurlTransport() override;

    // HTTPS, or HTTP to a loopback address.
    static bool GetIsAllowed(const std::string& url);

    // From any thread.
    Future<HttpResponse> Send(HttpRequest request) override;

    // Blocks until nothing is in flight that was sent less than that long ago: for virtual clocks, and for quitting.
    void WaitUntilIdle(std::chrono::milliseconds patience);

private:
    class Transfer;

    void Run(const std::stop_token& stop);
    void FinishTransfers();

    const HttpPatience m_patience;
    const std::string m_certificateAuthorities;
    void* m_multi;
    std::mutex m_mutex;
    std::condition_variable m_finished;
    // Oldest first. Only the transport's thread starts and removes them.
    std::list<Transfer> m_transfers;
    std::jthread m_thread;
};

} // namespace glyph
