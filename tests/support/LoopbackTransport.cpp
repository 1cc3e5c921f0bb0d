/*
 * Each request gets its own blocking socket, bound to the source address, and the call returns
 * once the server has closed it. If binding, connecting or sending fails, the reply stays empty
 * and the response keeps its defaults.
 */
#include "support/LoopbackTransport.h"

#include <arpa/inet.h>
#include <fmt/core.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace glyph {

Future<HttpResponse> LoopbackTransport::Send(HttpRequest request) {
    // "http://host:port/path"
    const std::string& url = request.m_url;
    const size_t hostStart = url.find("://") + 3, portStart = url.find(':', hostStart) + 1;
    const size_t pathStart = url.find('/', portStart);
    const std::string host = url.substr(hostStart, portStart - 1 - hostStart);
    const auto port = static_cast<uint16_t>(std::stoi(url.substr(portStart, pathStart - portStart)));

    // Asking the server to close is what ends the read loop below, which stops only when recv
    // gives 0 or an error.
    std::string text = fmt::format("{} {} HTTP/1.1\r\nHost: {}\r\nConnection: close\r\n",
                                   request.m_body ? "POST" : "GET", url.substr(pathStart), host);
    for (const std::string& header : request.m_headers)
        text += header + "\r\n";
    if (request.m_body)
        text += fmt::format("Content-Length: {}\r\n\r\n{}", request.m_body->size(), *request.m_body);
    else
        text += "\r\n";

    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The source port stays 0, so the kernel picks a free one.
    sockaddr_in source{.sin_family = AF_INET}, address{.sin_family = AF_INET, .sin_port = htons(port)};
    inet_pton(AF_INET, m_from.c_str(), &source.sin_addr);
    inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    std::string reply;
    if (bind(socket, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
        connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        send(socket, text.data(), text.size(), MSG_NOSIGNAL) == std::ssize(text)) {
        char bytes[1 << 14];
        for (ssize_t count; (count = recv(socket, bytes, sizeof bytes, 0)) > 0;)
            reply.append(bytes, static_cast<size_t>(count));
    }
    close(socket);

    HttpResponse response;
    const size_t bodyStart = reply.find("\r\n\r\n");
    if (reply.starts_with("HTTP/1.1 ") && bodyStart != std::string::npos) {
        // "HTTP/1.1 " takes nine characters, so the status is at 9 to 11. A refusal gives its
        // status line as the text, not its body.
        response.m_status = std::stoi(reply.substr(9, 3));
        response.m_text = response.GetIsSuccess() ? reply.substr(bodyStart + 4) : reply.substr(0, reply.find("\r\n"));
    }
    return MakeReadyFuture(std::move(response));
}

} // namespace glyph
