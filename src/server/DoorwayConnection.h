// A connection at the doorway, from its first byte to its reply: what the doorway and the stream that a worker answers
// it through share.
#pragma once

#include "server/Doorway.h"

#include <openssl/ssl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>

namespace glyph {

struct Doorway::Connection {
    Connection(Doorway& doorway, int socket) : m_doorway(doorway), m_socket(socket) {}
    ~Connection() {
        if (m_tls)
            SSL_free(m_tls);
        shutdown(m_socket, SHUT_RDWR);
        close(m_socket);
        if (m_isCounted)
            m_doorway.Release(*this);
        if (m_held > 0) {
            const std::scoped_lock lock(m_doorway.m_mutex);
            m_doorway.Unhold(*this);
        }
        const size_t freed = m_bytes.capacity();
        std::string().swap(m_bytes);
        m_doorway.GiveBack(freed);
    }

    Doorway& m_doorway;
    const int m_socket;
    bool m_isCounted = false;
    // Taken when all that may be open were.
    bool m_isOverCap = false;
    std::string m_address;
    int m_port = 0;
    // Of the whole requests, in the order they came.
    uint64_t m_wholeIndex = 0;
    SSL* m_tls = nullptr;
    bool m_isHandshaken = false;
    // The handshake or a read waits to write.
    bool m_wantsWrite = false;
    // Grown only as its bytes come, so that what it holds stays near what has been sent.
    std::string m_bytes;
    // What they hold, counted against its address and the doorway's bound.
    size_t m_held = 0;
    // The head and the body together, once the head is in.
    size_t m_needed = 0;
    std::chrono::steady_clock::time_point m_deadline;
    // The whole reply's time is the head's, and as long again for every so many bytes asked to be written.
    std::chrono::steady_clock::time_point m_replyStart;
    std::chrono::microseconds m_replyTime{};
    size_t m_replySent = 0;
    size_t m_replyAsked = 0;
};

inline void SetTimeout(int socket, int option, std::chrono::microseconds time) {
    const timeval value{.tv_sec = static_cast<time_t>(time.count() / 1'000'000),
                        .tv_usec = static_cast<suseconds_t>(time.count() % 1'000'000)};
    setsockopt(socket, SOL_SOCKET, option, &value, sizeof value);
}

} // namespace glyph
