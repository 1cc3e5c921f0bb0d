// Machines of their own on the loopback: every address of 127.0.0.0/8 is this machine's, and the server sees each one
// as another player's.
#pragma once

#include "platform/Http.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>

namespace glyph {

// A raw connection to the server at the URL, closed with it.
class LoopbackConnection {
public:
    // From another address of the loopback, if it is given one, and with a receive buffer of that size, if it is given
    // one: a reader that takes a reply slowly.
    explicit LoopbackConnection(const std::string& url, const char* from = nullptr, int receiveBuffer = 0)
        : m_socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        if (m_socket < 0)
            throw std::runtime_error("no socket is left");
        if (receiveBuffer > 0)
            setsockopt(m_socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        if (from) {
            sockaddr_in source{.sin_family = AF_INET};
            inet_pton(AF_INET, from, &source.sin_addr);
            if (bind(m_socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) != 0) {
                close(m_socket);
                throw std::runtime_error("cannot bind");
            }
        }
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<uint16_t>(std::stoi(url.substr(url.rfind(':') + 1))))};
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            close(m_socket);
            throw std::runtime_error("cannot connect");
        }
    }
    ~LoopbackConnection() { close(m_socket); }
    LoopbackConnection(const LoopbackConnection&) = delete;
    LoopbackConnection& operator=(const LoopbackConnection&) = delete;

    bool Send(std::string_view bytes) const { return send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0; }
    // Whether the server has closed it, without waiting.
    bool GetIsClosed() const {
        pollfd poll{.fd = m_socket, .events = POLLIN, .revents = 0};
        char byte = 0;
        return ::poll(&poll, 1, 0) == 1 && recv(m_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0;
    }
    // What the server has said when it closes it within that time. None when it has not.
    std::optional<std::string> ReadUntilClosed(std::chrono::milliseconds time) const {
        std::string text;
        for (const auto end = std::chrono::steady_clock::now() + time; std::chrono::steady_clock::now() < end;) {
            pollfd poll{.fd = m_socket, .events = POLLIN, .revents = 0};
            if (::poll(&poll, 1, 50) == 1) {
                char bytes[4096];
                const ssize_t count = recv(m_socket, bytes, sizeof bytes, 0);
                if (count <= 0)
                    return text;
                text.append(bytes, static_cast<size_t>(count));
            }
        }
        return std::nullopt;
    }

private:
    const int m_socket;
};

// The head and body of a POST of that JSON text to the action.
inline std::string MakeRawPost(std::string_view action, std::string_view body) {
    return fmt::format("POST /{} HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                       "Content-Length: {}\r\n\r\n{}",
                       action, body.size(), body);
}

// Sends every request from one address of the loopback, on the caller's thread, and waits for its answer.
class LoopbackTransport final : public HttpTransport {
public:
    explicit LoopbackTransport(std::string address) : m_address(std::move(address)) {}

    const std::string& GetAddress() const { return m_address; }

    Future<HttpResponse> Send(HttpRequest request) override {
        const size_t path = request.m_url.find('/', request.m_url.find("//") + 2);
        std::string head = fmt::format("{} {} HTTP/1.1\r\nHost: 127.0.0.1\r\n", request.m_body ? "POST" : "GET",
                                       request.m_url.substr(path));
        for (const std::string& header : request.m_headers)
            head += header + "\r\n";
        if (request.m_body)
            head += fmt::format("Content-Length: {}\r\n", request.m_body->size());
        HttpResponse response;
        try {
            const LoopbackConnection connection(request.m_url.substr(0, path), m_address.c_str());
            connection.Send(head + "\r\n" + request.m_body.value_or(""));
            const std::string reply = connection.ReadUntilClosed(std::chrono::seconds(30)).value_or("");
            const size_t status = reply.find(' '), lineEnd = reply.find("\r\n"), body = reply.find("\r\n\r\n");
            if (status == reply.npos || lineEnd == reply.npos || body == reply.npos)
                return MakeReadyFuture(HttpResponse{.m_status = 0, .m_text = "no answer came"});
            response.m_status = std::stoi(reply.substr(status + 1, 3));
            response.m_text = response.GetIsSuccess() ? reply.substr(body + 4) : reply.substr(0, lineEnd);
        } catch (const std::exception& error) {
            response.m_text = error.what();
        }
        return MakeReadyFuture(std::move(response));
    }

private:
    const std::string m_address;
};

} // namespace glyph
