// Brings requests to a GameServer over HTTP or HTTPS, on threads of its own, for as long as it lives.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace glyph {

class Doorway;
class GameServer;

struct ListenOptions {
    std::string m_host = "127.0.0.1";
    // 0 for any that is free.
    int m_port = 0;
    // PEM files. With none it speaks plain HTTP.
    std::filesystem::path m_certificate;
    std::filesystem::path m_privateKey;
    // How long a request's head may take to come in. Its body has as long again, and more for its size.
    std::chrono::milliseconds m_requestTime = std::chrono::seconds(10);
    // Open at once, from all addresses together: at most, for fewer are taken when the open-file limit leaves fewer.
    int m_maxConnections = 2048;
    // What the requests still coming in, and those that wait whole for a worker, may hold together, from all addresses.
    size_t m_maxReadBytes = 256 << 20;
    // Whether the process is the server's alone, in which case the server sets how its allocator gives freed memory
    // back to the system. A server in the game's process leaves that as the game set it.
    bool m_isProcessOwn = true;
};

class HttpListener {
public:
    // As sent. What it may inflate to is the action's own bound.
    static constexpr size_t MAX_BODY_SIZE = 2 << 20;

    // Throws std::runtime_error when it cannot listen.
    explicit HttpListener(GameServer& server, const ListenOptions& options = {});
    // Finishes the requests that have come in whole, and drops those that are still coming.
    ~HttpListener();

    // Ends in a slash.
    const std::string& GetUrl() const { return m_url; }
    // Open at once, from all addresses together.
    int GetMaxConnections() const { return m_maxConnections; }

private:
    const int m_maxConnections;
    std::unique_ptr<Doorway> m_doorway;
    std::unique_ptr<httplib::Server> m_http;
    int m_socket = -1;
    std::string m_url;
};

} // namespace glyph
