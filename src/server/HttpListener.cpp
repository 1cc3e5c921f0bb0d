#include "server/HttpListener.h"

#include "server/Doorway.h"
#include "server/GameServer.h"

#include <fmt/core.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>

// The library's classes differ with these, and it was built with all three.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

namespace glyph {
namespace {

constexpr std::string_view STORAGE_PATH = "/storage/";

// What can be told before any of the body is read. The storage is read with a GET, which has none.
HttpStatus CheckHeaders(const httplib::Request& request) {
    if (request.method == "GET" && request.path.starts_with(STORAGE_PATH))
        return HttpStatus::OK;
    if (request.method != "POST")
        return HttpStatus::NOT_FOUND;
    if (!request.has_header("Content-Length") || request.has_header("Transfer-Encoding"))
        return HttpStatus::LENGTH_REQUIRED;
    const std::string encoding = request.get_header_value("Content-Encoding");
    if (!request.get_header_value("Content-Type").starts_with("application/json") ||
        !(encoding.empty() || encoding == "gzip"))
        return HttpStatus::UNSUPPORTED_MEDIA_TYPE;
    return HttpStatus::OK;
}

void Serve(GameServer& server, const httplib::Request& request, httplib::Response& response,
           const httplib::ContentReader& read) {
    // The library inflates as it reads, a piece at a time.
    const std::string_view action = std::string_view(request.path).substr(1);
    const size_t maxSize = GameServer::GetMaxBodySize(action);
    std::string body;
    bool isTooLarge = false;
    const bool wasRead = read([&](const char* bytes, size_t size) {
        isTooLarge = body.size() + size > maxSize;
        if (!isTooLarge)
            body.append(bytes, size);
        return !isTooLarge;
    });

    GameServer::Reply reply{HttpStatus::BAD_REQUEST};
    if (isTooLarge || response.status == static_cast<int>(HttpStatus::PAYLOAD_TOO_LARGE))
        reply.m_status = HttpStatus::PAYLOAD_TOO_LARGE;
    else if (wasRead)
        reply = server.Handle(action, body, request.remote_addr);
    response.status = static_cast<int>(reply.m_status);
    response.set_content(reply.m_body, "application/json");
}

// Besides the connections: what the workers open while they answer (a word's definitions, the remote configuration, the
// database's temporary files), and the listening socket and the doorway's pipe, which are opened after this is told.
constexpr int FILES_FOR_WORK = 64;
constexpr int MIN_CONNECTIONS = 64;

int CountOpenFiles() {
    std::error_code error;
    const std::filesystem::directory_iterator files("/proc/self/fd", error);
    return static_cast<int>(std::distance(std::filesystem::begin(files), std::filesystem::end(files)));
}

// Every connection holds an open file. Those taken beyond the cap while others are closed hold one too.
int GetConnectionRoom(int asked) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return asked;
    const int left = static_cast<int>(std::min<rlim_t>(limit.rlim_cur, INT_MAX)) - CountOpenFiles() - FILES_FOR_WORK -
                     Doorway::MAX_OVER_LIMIT;
    if (left < MIN_CONNECTIONS)
        throw std::runtime_error(
            fmt::format("The open-file limit of {} leaves too few for connections", limit.rlim_cur));
    return std::min(asked, left);
}

void Fetch(GameServer& server, const httplib::Request& request, httplib::Response& response) {
    const GameServer::Reply reply =
        server.Fetch(std::string_view(request.path).substr(STORAGE_PATH.size()), request.remote_addr);
    response.status = static_cast<int>(reply.m_status);
    response.set_content(reply.m_body, "application/json");
}

} // namespace

HttpListener::HttpListener(GameServer& server, const ListenOptions& options)
    : m_maxConnections(GetConnectionRoom(options.m_maxConnections)),
      m_doorway(std::make_unique<Doorway>(options.m_certificate, options.m_privateKey, MAX_BODY_SIZE,
                                          options.m_requestTime, m_maxConnections, options.m_maxReadBytes,
                                          options.m_isProcessOwn)),
      m_http(m_doorway->MakeServer()) {
    // A connection that was kept open would keep a worker from other players.
    m_http->set_keep_alive_max_count(1);
    m_http->set_tcp_nodelay(true);
    m_http->set_payload_max_length(MAX_BODY_SIZE);
    // The library's own options would let two servers share a port.
    m_http->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(m_socket = socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    m_http->set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        const HttpStatus status = CheckHeaders(request);
        if (status == HttpStatus::OK)
            return httplib::Server::HandlerResponse::Unhandled;
        response.status = static_cast<int>(status);
        return httplib::Server::HandlerResponse::Handled;
    });
    m_http->Post("/[A-Za-z/]{1,64}",
                 httplib::Server::HandlerWithContentReader(std::bind_front(Serve, std::ref(server))));
    m_http->Get("/storage/[a-z_]{1,64}/[0-9a-f]{1,64}", std::bind_front(Fetch, std::ref(server)));

    const std::string& host = options.m_host;
    const int port = options.m_port == 0                          ? m_http->bind_to_any_port(host)
                     : m_http->bind_to_port(host, options.m_port) ? options.m_port
                                                                  : -1;
    if (port < 0)
        throw std::runtime_error(fmt::format("Cannot listen on {}:{}", host, options.m_port));
    // The library queues five connections, and a sixth would wait a second to try again.
    listen(m_socket, SOMAXCONN);
    m_doorway->Listen(m_socket);

    m_url = fmt::format("{}://{}:{}/", options.m_certificate.empty() ? "http" : "https",
                        host.find(':') == host.npos ? host : '[' + host + ']', port);
}

HttpListener::~HttpListener() {
    m_doorway->Close();
    close(m_socket);
}

} // namespace glyph
