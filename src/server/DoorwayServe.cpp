// How a worker answers a whole request: the library reads it from the bytes that came in, and writes the reply to the
// connection at no slower than a modest rate.
#include "server/Doorway.h"
#include "server/DoorwayConnection.h"

// The library's classes differ with these, and it was built with all three.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <fcntl.h>
#include <httplib.h>
#include <netdb.h>

#include <climits>
#include <cstring>

namespace glyph {
namespace {

// The request as it came in, and the connection to write the reply to.
class ReadStream final : public httplib::Stream {
public:
    explicit ReadStream(Doorway::Connection& connection) : m_connection(connection) {}

    bool is_readable() const override { return m_offset < m_connection.m_bytes.size(); }
    bool is_writable() const override { return true; }
    ssize_t read(char* bytes, size_t size) override {
        const size_t count = std::min(size, m_connection.m_bytes.size() - m_offset);
        std::memcpy(bytes, m_connection.m_bytes.data() + m_offset, count);
        m_offset += count;
        return static_cast<ssize_t>(count);
    }
    // A reader that takes the reply slower than a modest rate is cut off, however little it takes at a time.
    ssize_t write(const char* bytes, size_t size) override {
        Doorway::Connection& connection = m_connection;
        // Its time runs from its first byte: the time to make it is not the reader's.
        if (connection.m_replyAsked == 0)
            connection.m_replyStart = std::chrono::steady_clock::now();
        // What is left of a write cut short is asked again, and counts once.
        connection.m_replyAsked = std::max(connection.m_replyAsked, connection.m_replySent + size);
        const auto deadline = connection.m_replyStart + connection.m_replyTime +
                              connection.m_replyTime * static_cast<int64_t>(connection.m_replyAsked) /
                                  static_cast<int64_t>(Doorway::REPLY_BYTES_A_TIME);
        const auto left = std::chrono::ceil<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return -1;
        SetTimeout(m_connection.m_socket, SO_SNDTIMEO, left);
        ssize_t written = -1;
        if (!m_connection.m_tls) {
            written = send(m_connection.m_socket, bytes, size, MSG_NOSIGNAL);
        } else {
            const int result = SSL_write(m_connection.m_tls, bytes, static_cast<int>(std::min<size_t>(size, INT_MAX)));
            written = result > 0 ? result : -1;
        }
        if (written > 0)
            connection.m_replySent += static_cast<size_t>(written);
        return written;
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = m_connection.m_address;
        port = m_connection.m_port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        char host[NI_MAXHOST] = {}, service[NI_MAXSERV] = {};
        if (getsockname(m_connection.m_socket, reinterpret_cast<sockaddr*>(&address), &size) == 0 &&
            getnameinfo(reinterpret_cast<sockaddr*>(&address), size, host, sizeof host, service, sizeof service,
                        NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
            ip = host;
            port = std::atoi(service);
        }
    }
    socket_t socket() const override { return m_connection.m_socket; }

private:
    Doorway::Connection& m_connection;
    size_t m_offset = 0;
};

} // namespace

class Doorway::Guarded final : public httplib::Server {
public:
    // On a worker, with the request whole.
    void Serve(Connection& connection) {
        ReadStream stream(connection);
        bool isClosed = false;
        process_request(stream, true, isClosed, nullptr);
    }
};

std::unique_ptr<httplib::Server> Doorway::MakeServer() {
    auto server = std::make_unique<Guarded>();
    m_server = server.get();
    return server;
}

void Doorway::Serve(Connection& connection) {
    const int socket = connection.m_socket;
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) & ~O_NONBLOCK);
    SetTimeout(socket, SO_RCVTIMEO, std::chrono::seconds(1));
    connection.m_replyTime = m_headTime;
    m_server->Serve(connection);
    // Answered, it no longer counts against its address, whose next request may come before this one has closed.
    Release(connection);
    connection.m_isCounted = false;
    if (connection.m_tls)
        SSL_shutdown(connection.m_tls);
}

} // namespace glyph
