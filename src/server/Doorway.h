// Where a connection waits until its request has come in whole, on one thread for them all, so that a slow sender
// holds no worker that others need. Whole requests are then shared between addresses rather than taken by whoever
// sent first: a free worker takes the next of the address served longest ago, so that many addresses together keep
// another waiting for no more than about one round of them. A request that has not come in by its deadline is dropped,
// and so is a connection from an address that has too many open already. When all that may be open are, the address
// that holds the most gives up its oldest waiting connection to one that holds fewer, so that many addresses together
// keep nobody else out, even when each holds one; and so it does when the process has no open file left for one more.
#pragma once

#include "server/actions/AddressTurn.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace httplib {
class Server;
class ThreadPool;
} // namespace httplib

struct ssl_ctx_st;
struct pollfd;

namespace glyph {

class Doorway {
public:
    // Those that handle requests that have come in. Passwords and uploads, waiting for their turn or in it, hold 16 at
    // most, so that the rest answer everything else.
    static constexpr size_t WORKER_COUNT = 24;
    // Those that take TLS handshakes, which cost far more than reading, off the thread that waits for every connection.
    static constexpr size_t HANDSHAKER_COUNT = 4;
    // Handed to them and not yet done. Others wait their turn, and are not read meanwhile.
    static constexpr int MAX_HANDSHAKES = 8;
    // A body has as long as its head had, and a second more for every so many bytes of it that have come.
    static constexpr size_t BODY_BYTES_A_SECOND = 16 << 10;
    static constexpr size_t MAX_HEAD_SIZE = 16 << 10;
    // Open at once: waiting, or being answered.
    static constexpr int MAX_CONNECTIONS_PER_ADDRESS = 64;
    // Taken beyond the limit while those that make room for them are still to be closed.
    static constexpr int MAX_OVER_LIMIT = 64;
    // A reply has as long as a request's head, and as long again for every so many bytes of it, however little the
    // reader takes at a time: with the usual 10 s, 64 KB a second.
    static constexpr size_t REPLY_BYTES_A_TIME = 640 << 10;
    // Held by the requests of one address still coming in, or whole and waiting for a worker. One that would take its
    // address past it is dropped as it comes in.
    static constexpr size_t MAX_READ_BYTES_PER_ADDRESS = 6 << 20;
    // Requests of one address answered at once. The rest wait, whole, for one of them to end.
    static constexpr int MAX_ANSWERED_PER_ADDRESS = 4;

    // With a certificate and its key, in PEM files, it speaks TLS. A request's head has the time from when its
    // connection is taken. Throws std::runtime_error when the certificate and key cannot be used.
    // The requests still coming in, and those waiting whole for a worker, hold no more than so many bytes together. In
    // a process that is its own, it sets how the allocator gives their memory back to the system; in one that is not,
    // it leaves the allocator as it is.
    Doorway(const std::filesystem::path& certificate, const std::filesystem::path& privateKey, size_t maxBodySize,
            std::chrono::milliseconds headTime, int maxConnections, size_t maxReadBytes, bool isProcessOwn = true);
    // Drops those still coming in, and answers those that have come in whole.
    ~Doorway();

    // A server whose requests come through here. There is one, and the doorway outlives it.
    std::unique_ptr<httplib::Server> MakeServer();
    // Takes the connections that come to the listening socket, which stays the caller's, until it closes.
    void Listen(int socket);
    // Stops taking connections, then drops every one that waits.
    void Close();

    struct Connection;

private:
    class Guarded;
    enum class Progress : int;

    // Takes what has come to the listening socket.
    void Accept(std::vector<std::unique_ptr<Connection>>& waiting);
    // The connection, or none when it is closed at once.
    std::unique_ptr<Connection> Admit(int socket);
    void Wait();
    // Reads what has come, and tells whether the request is whole.
    Progress Read(Connection& connection);
    Progress Measure(Connection& connection) const;
    // Queues it whole for a worker, with those of its address.
    void Answer(std::unique_ptr<Connection> connection);
    // A worker that has nothing to answer, until it is woken.
    struct Idle {
        std::condition_variable m_woken;
        bool m_isWoken = false;
    };

    // On a worker: answers requests until the doorway closes and none is left.
    void Work();
    // Wakes the worker that went idle last, when there is one and a request is ready for it. With the lock held.
    void WakeOne();
    void WakeAll();
    // Of the addresses that may have one more answered, the next request of the one served longest ago. With the lock
    // held.
    std::unique_ptr<Connection> TakeNext();
    // Makes the address one that a worker may serve next, when it has a request waiting. With the lock held.
    void MakeReady(const std::string& address);
    void Serve(Connection& connection);
    static bool GetNeedsHandshake(const Connection& connection);
    // Of those that are ready for the next step of their handshake, those that the free handshakers take: the address
    // whose step was taken longest ago first, so that many addresses' handshakes keep another's waiting for no more
    // than a round. Each waiting connection's poll is after the two of the doorway's own.
    std::vector<bool> ChooseHandshakes(const std::vector<std::unique_ptr<Connection>>& waiting,
                                       const std::vector<pollfd>& polls);
    // On a handshaker: the next step of the handshake, and the request's first bytes once it is done.
    void Handshake(std::unique_ptr<Connection> connection);
    void Release(Connection& connection);
    // Counts the room that its request's bytes take, with those that have just come, and tells whether its address may
    // hold it. With the lock held.
    bool Hold(Connection& connection, size_t room);
    // A request's bytes have been freed: once many have, the allocator gives what it keeps free back to the system.
    void GiveBack(size_t bytes);
    // Its bytes no longer count, once a worker has taken its request or it is dropped. With the lock held.
    void Unhold(Connection& connection);
    // While the requests still coming in and those waiting whole hold more than they may together, the address that
    // holds the most drops its newest that is still coming in, or when it has none, its newest that is whole.
    void ShedReadBytes(std::vector<std::unique_ptr<Connection>>& waiting);
    // Takes it out of those waiting for a worker, to be closed. With the lock held.
    std::unique_ptr<Connection> DropNewestWhole(const std::string& address);
    // Whether the address holds no more than another, which could make room for it. With the lock held.
    bool GetHoldsFewer(const std::string& address, int fromAddress) const;
    // Of those waiting, closes the oldest of the address that holds the most, and of those that hold as many the oldest
    // of all, so many times or until none waits. The newcomer's address, which has just been counted, is counted as it
    // was before. Tells how many it closed.
    int CloseOldestOfTheMost(std::vector<std::unique_ptr<Connection>>& waiting, int count,
                             const std::string* newcomer = nullptr);

    std::unique_ptr<ssl_ctx_st, void (*)(ssl_ctx_st*)> m_tls;
    const size_t m_maxBodySize;
    const std::chrono::milliseconds m_headTime;
    const int m_maxConnections;
    const size_t m_maxReadBytes;
    Guarded* m_server = nullptr;

    std::atomic<int> m_listening = -1;
    // Until then the listening socket is not asked after, when no open file was left and none could be freed.
    std::chrono::steady_clock::time_point m_acceptAgain;

    std::mutex m_mutex;
    // Back from a handshaker, to wait for the rest of their request.
    std::vector<std::unique_ptr<Connection>> m_admitted;
    std::map<std::string, int> m_openByAddress;
    std::map<std::string, int> m_answeringByAddress;
    // Whole requests waiting for a worker, by address, oldest first.
    std::map<std::string, std::deque<std::unique_ptr<Connection>>> m_turnsWaited;
    // Whole requests so far, to tell the oldest of addresses that have never been served.
    uint64_t m_wholeCount = 0;
    ServedOrder m_served;
    // The addresses that have a request waiting and may have one more answered, by when they were last served and then
    // by when their next request came.
    std::set<std::tuple<uint64_t, uint64_t, std::string>> m_ready;
    // The last to go idle is the first woken, so that a few requests at a time are answered by as few workers. Each
    // thread has memory of its own that the allocator keeps once its requests have freed it: were the requests handed
    // round all the workers, as a game's own server's are, every one of them would keep as much.
    std::vector<Idle*> m_idle;
    // Set once nothing more can be queued: the workers end when none is left.
    bool m_isDraining = false;
    int m_openCount = 0;
    std::map<std::string, size_t> m_readBytesByAddress;
    size_t m_readBytes = 0;
    // Of requests, since the allocator last gave back what it keeps free.
    std::atomic<size_t> m_freedBytes = 0;
    bool m_isClosing = false;
    // Wakes the waiting thread.
    int m_wake[2] = {-1, -1};

    std::vector<std::jthread> m_workers;
    std::unique_ptr<httplib::ThreadPool> m_handshakers;
    std::atomic<int> m_handshaking = 0;
    // On the waiting thread alone.
    ServedOrder m_handshakesServed;
    std::jthread m_waiter;
};

} // namespace glyph
