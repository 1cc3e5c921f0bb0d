#include "server/Doorway.h"

#include "core/Log.h"
#include "server/DoorwayConnection.h"
#include "server/PeerAddress.h"
#include "server/Tls.h"
#include "server/actions/AddressTurn.h"

// The library's classes differ with these, and it was built with all three.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <fcntl.h>
#include <httplib.h>
#include <malloc.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <charconv>
#include <cstring>

namespace glyph {

using SteadyClock = std::chrono::steady_clock;

static_assert(PasswordTurn::BOUNDS.m_atOnce + PasswordTurn::BOUNDS.m_maxWaiting + UploadTurn::BOUNDS.m_atOnce +
                  UploadTurn::BOUNDS.m_maxWaiting + 8 <=
              Doorway::WORKER_COUNT);

// Tries to take one from the listening socket before those already in are read again.
constexpr int ACCEPTED_AT_ONCE = 64;

enum class Doorway::Progress : int { WAITING, WHOLE, FAILED };

namespace {

// Of a request's bytes, those at least so large are mapped on their own.
constexpr int MAPPED_FROM = 256 << 10;
// Read from one connection before the others have their turn.
constexpr size_t READ_AT_A_TIME = 512 << 10;
// Freed by requests since the allocator last gave its free memory back to the system.
constexpr size_t TRIMMED_EVERY = 16 << 20;

// The room that a request's bytes need once so many more have come: twice what has come when it must grow, but never
// more than its head claims, so that a request holds at most twice what it has sent, and a whole one what it sent.
size_t GetRoomFor(const std::string& bytes, size_t count, size_t needed) {
    const size_t size = bytes.size() + count;
    if (size <= bytes.capacity())
        return bytes.capacity();
    return needed >= size ? std::min(2 * size, needed) : 2 * size;
}

// To just that room: the string's own growth would double it past what the head claims.
void GrowTo(std::string& bytes, size_t room) {
    std::string grown;
    grown.reserve(room);
    grown.append(bytes);
    bytes.swap(grown);
}

std::chrono::microseconds GetTimeFor(size_t bytes, size_t bytesASecond) {
    return std::chrono::microseconds(bytes * 1'000'000 / bytesASecond);
}

// None when the head has no length, or one that cannot be read. Names of fields are in any case.
std::optional<size_t> FindContentLength(std::string_view head) {
    constexpr std::string_view NAME = "content-length:";
    for (size_t start = head.find("\r\n"); start != head.npos && start + 2 < head.size();) {
        const size_t end = head.find("\r\n", start + 2);
        const std::string_view line = head.substr(start + 2, end - start - 2);
        start = end;
        if (line.size() < NAME.size() ||
            !std::ranges::equal(line.substr(0, NAME.size()), NAME,
                                [](char one, char other) { return std::tolower(one) == other; }))
            continue;
        std::string_view value = line.substr(NAME.size());
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
            value.remove_prefix(1);
        size_t length = 0;
        const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), length);
        if (error != std::errc() || (rest != value.data() + value.size() && *rest != ' ' && *rest != '\t'))
            return std::nullopt;
        return length;
    }
    return std::nullopt;
}

} // namespace

Doorway::Doorway(const std::filesystem::path& certificate, const std::filesystem::path& privateKey, size_t maxBodySize,
                 std::chrono::milliseconds headTime, int maxConnections, size_t maxReadBytes, bool isProcessOwn)
    : m_tls(MakeTls(certificate, privateKey), SSL_CTX_free), m_maxBodySize(maxBodySize), m_headTime(headTime),
      m_maxConnections(maxConnections), m_maxReadBytes(maxReadBytes),
      m_handshakers(std::make_unique<httplib::ThreadPool>(HANDSHAKER_COUNT)) {
    if (pipe2(m_wake, O_NONBLOCK | O_CLOEXEC) != 0)
        throw std::runtime_error("The doorway cannot be woken");
    // A request's bytes that are large enough are mapped on their own, and go back to the system as they are freed.
    // Left to itself, the allocator would take them from its heap once the first was freed, and keep them there. The
    // game's own server leaves the game's process as the game set it.
    if (isProcessOwn)
        mallopt(M_MMAP_THRESHOLD, MAPPED_FROM);
    for (size_t worker = 0; worker < WORKER_COUNT; ++worker)
        m_workers.emplace_back([this] { Work(); });
    m_waiter = std::jthread([this] { Wait(); });
}

Doorway::~Doorway() {
    Close();
    close(m_wake[0]);
    close(m_wake[1]);
}

void Doorway::Listen(int socket) {
    fcntl(socket, F_SETFL, fcntl(socket, F_GETFL) | O_NONBLOCK);
    m_listening = socket;
    [[maybe_unused]] const auto woken = write(m_wake[1], "", 1);
}

void Doorway::Close() {
    {
        const std::scoped_lock lock(m_mutex);
        if (m_isClosing)
            return;
        m_isClosing = true;
    }
    [[maybe_unused]] const auto woken = write(m_wake[1], "", 1);
    m_waiter.join();
    m_handshakers->shutdown();
    // Those that have come in whole are answered.
    {
        const std::scoped_lock lock(m_mutex);
        m_isDraining = true;
        WakeAll();
    }
    m_workers.clear();
    // Each gives its count back as it closes.
    std::vector<std::unique_ptr<Connection>> dropped;
    const std::scoped_lock lock(m_mutex);
    std::swap(dropped, m_admitted);
}

void Doorway::Accept(std::vector<std::unique_ptr<Connection>>& waiting) {
    // With no open file left, taking one fails whether or not one has come, so it is asked first.
    pollfd listening{.fd = m_listening, .events = POLLIN, .revents = 0};
    size_t overCap = 0;
    for (int tried = 0; tried < ACCEPTED_AT_ONCE && SteadyClock::now() >= m_acceptAgain && poll(&listening, 1, 0) == 1;
         ++tried) {
        const int socket = accept4(m_listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (socket >= 0) {
            if (auto connection = Admit(socket)) {
                const bool isOverCap = connection->m_isOverCap;
                // Taken over the cap, it closes one of an address that held more than its own did.
                if (isOverCap)
                    CloseOldestOfTheMost(waiting, 1, &connection->m_address);
                waiting.push_back(std::move(connection));
                // Those that wait are read again before as many have come as would close each of them, so that a
                // request that has come whole is answered however fast others come.
                if (isOverCap && ++overCap >= std::max<size_t>(1, waiting.size() / 2))
                    return;
            }
        } else if (errno == EMFILE || errno == ENFILE) {
            // The one that comes next has room, and is then judged as any other.
            if (CloseOldestOfTheMost(waiting, 1) == 0)
                m_acceptAgain = SteadyClock::now() + std::chrono::milliseconds(100);
        } else if (errno != EINTR && errno != ECONNABORTED) {
            return;
        }
    }
}

std::unique_ptr<Doorway::Connection> Doorway::Admit(int socket) {
    auto connection = std::make_unique<Connection>(*this, socket);
    std::tie(connection->m_address, connection->m_port) = GetPeer(socket);
    {
        const std::scoped_lock lock(m_mutex);
        int& fromAddress = m_openByAddress[connection->m_address];
        const bool isFull = m_openCount >= m_maxConnections;
        if (m_isClosing || fromAddress >= MAX_CONNECTIONS_PER_ADDRESS ||
            (isFull && (m_openCount >= m_maxConnections + MAX_OVER_LIMIT ||
                        !GetHoldsFewer(connection->m_address, fromAddress)))) {
            if (fromAddress == 0)
                m_openByAddress.erase(connection->m_address);
            return nullptr;
        }
        ++fromAddress;
        ++m_openCount;
        connection->m_isCounted = true;
        connection->m_isOverCap = isFull;
    }
    if (m_tls) {
        connection->m_tls = SSL_new(m_tls.get());
        if (!connection->m_tls || SSL_set_fd(connection->m_tls, socket) != 1)
            return nullptr;
        SSL_set_accept_state(connection->m_tls);
    }
    connection->m_deadline = SteadyClock::now() + m_headTime;
    return connection;
}

void Doorway::Release(Connection& connection) {
    const std::scoped_lock lock(m_mutex);
    --m_openCount;
    if (const auto found = m_openByAddress.find(connection.m_address);
        found != m_openByAddress.end() && --found->second <= 0)
        m_openByAddress.erase(found);
}

bool Doorway::GetHoldsFewer(const std::string& address, int fromAddress) const {
    // Many addresses that hold one each would otherwise keep out every address that holds none. One that holds as many
    // as another gets in too: a player's last request may still be counted while its next connection comes.
    return std::ranges::any_of(m_openByAddress, [&](const auto& open) {
        return open.second > fromAddress || (open.second == fromAddress && open.first != address);
    });
}

int Doorway::CloseOldestOfTheMost(std::vector<std::unique_ptr<Connection>>& waiting, int count,
                                  const std::string* newcomer) {
    std::vector<std::unique_ptr<Connection>> closing;
    {
        const std::scoped_lock lock(m_mutex);
        std::map<std::string, int> held;
        if (newcomer)
            held[*newcomer] = 1;
        const auto holds = [&](const std::string& address) {
            const auto closed = held.find(address);
            return m_openByAddress[address] - (closed == held.end() ? 0 : closed->second);
        };
        for (; count > 0; --count) {
            // The most that any address holds is told from the addresses, and is most often held by an old one.
            int mostOfAll = 0;
            for (const auto& [address, open] : m_openByAddress) {
                const auto closed = held.find(address);
                mostOfAll = std::max(mostOfAll, open - (closed == held.end() ? 0 : closed->second));
            }
            auto oldest = std::ranges::find_if(waiting, [&](const auto& connection) {
                return mostOfAll > 0 && holds(connection->m_address) == mostOfAll;
            });
            // Those of that address may all be answered or in a handshake.
            if (oldest == waiting.end()) {
                int most = 0;
                for (auto connection = waiting.begin(); connection != waiting.end(); ++connection) {
                    if (const int fromAddress = holds((*connection)->m_address); fromAddress > most) {
                        most = fromAddress;
                        oldest = connection;
                    }
                }
            }
            if (oldest == waiting.end())
                break;
            ++held[(*oldest)->m_address];
            closing.push_back(std::move(*oldest));
            waiting.erase(oldest);
        }
    }
    // Each gives its count back as it closes, which takes the lock.
    const int closed = static_cast<int>(closing.size());
    closing.clear();
    return closed;
}

bool Doorway::GetNeedsHandshake(const Connection& connection) {
    return connection.m_tls && !connection.m_isHandshaken;
}

void Doorway::Wait() {
    std::vector<std::unique_ptr<Connection>> waiting;
    std::vector<pollfd> polls;
    for (int over = 0;;) {
        {
            const std::scoped_lock lock(m_mutex);
            if (m_isClosing)
                break;
            std::ranges::move(m_admitted, std::back_inserter(waiting));
            m_admitted.clear();
        }
        {
            const std::scoped_lock lock(m_mutex);
            over = m_openCount - m_maxConnections;
        }
        if (over > 0)
            CloseOldestOfTheMost(waiting, over);
        const auto now = SteadyClock::now();
        auto timeout = std::chrono::milliseconds(1000);
        const bool mayAccept = now >= m_acceptAgain;
        if (!mayAccept)
            timeout = std::chrono::ceil<std::chrono::milliseconds>(m_acceptAgain - now);
        polls.assign(1, pollfd{.fd = m_wake[0], .events = POLLIN, .revents = 0});
        polls.push_back(pollfd{.fd = mayAccept ? m_listening.load() : -1, .events = POLLIN, .revents = 0});
        // One that waits for a handshaker is not asked after meanwhile, even whether it has closed.
        const bool mayHandshake = m_handshaking < MAX_HANDSHAKES;
        for (const auto& connection : waiting) {
            const bool isTurn = mayHandshake || !GetNeedsHandshake(*connection);
            const short events = connection->m_wantsWrite ? POLLOUT : POLLIN;
            polls.push_back(pollfd{.fd = isTurn ? connection->m_socket : -1, .events = events, .revents = 0});
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(connection->m_deadline - now);
            timeout = std::clamp(left, std::chrono::milliseconds(0), timeout);
        }
        if (poll(polls.data(), polls.size(), static_cast<int>(timeout.count())) < 0 && errno != EINTR)
            Log::Error("The doorway cannot wait: {}", std::strerror(errno));
        for (char drained[64]; read(m_wake[0], drained, sizeof drained) > 0;) {
        }

        std::vector<std::unique_ptr<Connection>> still;
        const std::vector<bool> handshakes = ChooseHandshakes(waiting, polls);
        for (size_t index = 0; index < waiting.size(); ++index) {
            std::unique_ptr<Connection>& connection = waiting[index];
            const bool isReady = polls[index + 2].revents != 0;
            if (handshakes[index]) {
                Handshake(std::move(connection));
                continue;
            }
            const Progress progress =
                isReady && !GetNeedsHandshake(*connection) ? Read(*connection) : Progress::WAITING;
            if (progress == Progress::WHOLE)
                Answer(std::move(connection));
            else if (progress == Progress::WAITING && SteadyClock::now() < connection->m_deadline)
                still.push_back(std::move(connection));
        }
        waiting = std::move(still);
        ShedReadBytes(waiting);
        if (polls[1].revents != 0)
            Accept(waiting);
    }
}

std::vector<bool> Doorway::ChooseHandshakes(const std::vector<std::unique_ptr<Connection>>& waiting,
                                            const std::vector<pollfd>& polls) {
    std::vector<size_t> ready;
    for (size_t index = 0; index < waiting.size(); ++index) {
        if (polls[index + 2].revents != 0 && GetNeedsHandshake(*waiting[index]))
            ready.push_back(index);
    }
    std::vector<bool> chosen(waiting.size());
    for (int free = MAX_HANDSHAKES - m_handshaking; free > 0 && !ready.empty(); --free) {
        const auto next = std::ranges::min_element(ready, {}, [&](size_t index) {
            return std::pair(m_handshakesServed.GetLastServed(waiting[index]->m_address), index);
        });
        chosen[*next] = true;
        m_handshakesServed.Serve(waiting[*next]->m_address);
        ready.erase(next);
    }
    return chosen;
}

Doorway::Progress Doorway::Read(Connection& connection) {
    SSL* const tls = connection.m_tls;
    // What the library asks for next: to read, to write, or neither, when the connection has failed or ended.
    const auto waitFor = [&](int result) {
        const int error = SSL_get_error(tls, result);
        connection.m_wantsWrite = error == SSL_ERROR_WANT_WRITE;
        return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE;
    };
    if (tls && !connection.m_isHandshaken) {
        const int result = SSL_accept(tls);
        if (result != 1)
            return waitFor(result) ? Progress::WAITING : Progress::FAILED;
        connection.m_isHandshaken = true;
        connection.m_wantsWrite = false;
    }
    char bytes[16 << 10];
    for (size_t read = 0;; read += sizeof bytes) {
        // Others have their turn before it reads more, so that a flood of large bodies keeps no small request waiting
        // for all of theirs. What the library has already taken in is read at once, for nothing would wake it.
        if (read >= READ_AT_A_TIME && (!tls || SSL_pending(tls) == 0))
            return Progress::WAITING;
        ssize_t count = 0;
        if (tls) {
            const int result = SSL_read(tls, bytes, sizeof bytes);
            if (result <= 0)
                return waitFor(result) ? Progress::WAITING : Progress::FAILED;
            count = result;
        } else {
            count = recv(connection.m_socket, bytes, sizeof bytes, 0);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return Progress::WAITING;
            if (count <= 0)
                return Progress::FAILED;
        }
        const bool hadHead = connection.m_needed != 0;
        const size_t room = GetRoomFor(connection.m_bytes, static_cast<size_t>(count), connection.m_needed);
        bool isShort = false;
        {
            const std::scoped_lock lock(m_mutex);
            if (!Hold(connection, room))
                return Progress::FAILED;
            isShort = m_readBytes > m_maxReadBytes;
        }
        if (room > connection.m_bytes.capacity())
            GrowTo(connection.m_bytes, room);
        connection.m_bytes.append(bytes, static_cast<size_t>(count));
        // A body's time is earned by the bytes that come, not by the length that its head claims.
        if (hadHead)
            connection.m_deadline += GetTimeFor(static_cast<size_t>(count), BODY_BYTES_A_SECOND);
        if (const Progress progress = Measure(connection); progress != Progress::WAITING || isShort)
            return progress;
    }
}

bool Doorway::Hold(Connection& connection, size_t room) {
    const size_t bytes = room - std::min(room, connection.m_held);
    size_t& fromAddress = m_readBytesByAddress[connection.m_address];
    fromAddress += bytes;
    m_readBytes += bytes;
    connection.m_held += bytes;
    return fromAddress <= MAX_READ_BYTES_PER_ADDRESS;
}

void Doorway::Unhold(Connection& connection) {
    m_readBytes -= connection.m_held;
    if (const auto found = m_readBytesByAddress.find(connection.m_address); found != m_readBytesByAddress.end()) {
        found->second -= std::min(found->second, connection.m_held);
        if (found->second == 0)
            m_readBytesByAddress.erase(found);
    }
    connection.m_held = 0;
}

void Doorway::GiveBack(size_t bytes) {
    // Freed, it stays the process's until the allocator is asked to give it back, and after a flood of large requests
    // that would be as much as they held.
    if (m_freedBytes.fetch_add(bytes) + bytes >= TRIMMED_EVERY && m_freedBytes.exchange(0) >= TRIMMED_EVERY)
        malloc_trim(0);
}

void Doorway::ShedReadBytes(std::vector<std::unique_ptr<Connection>>& waiting) {
    std::vector<std::unique_ptr<Connection>> closing;
    {
        const std::scoped_lock lock(m_mutex);
        while (m_readBytes > m_maxReadBytes) {
            // Of those that can be dropped here: a request in a handshake is not, nor one that a worker has taken.
            std::map<std::string, size_t> held;
            for (const auto& connection : waiting)
                held[connection->m_address] += connection->m_held;
            for (const auto& [address, whole] : m_turnsWaited) {
                for (const auto& connection : whole)
                    held[address] += connection->m_held;
            }
            const auto most = std::ranges::max_element(held, {}, [](const auto& entry) { return entry.second; });
            if (most == held.end() || most->second == 0)
                break;
            const auto newest = std::find_if(waiting.rbegin(), waiting.rend(), [&](const auto& connection) {
                return connection->m_address == most->first && connection->m_held > 0;
            });
            if (newest == waiting.rend()) {
                closing.push_back(DropNewestWhole(most->first));
                continue;
            }
            Unhold(**newest);
            closing.push_back(std::move(*newest));
            waiting.erase(std::prev(newest.base()));
        }
    }
    // Each gives its count back as it closes, which takes the lock.
    closing.clear();
}

std::unique_ptr<Doorway::Connection> Doorway::DropNewestWhole(const std::string& address) {
    const auto waited = m_turnsWaited.find(address);
    std::unique_ptr<Connection> newest = std::move(waited->second.back());
    waited->second.pop_back();
    if (waited->second.empty()) {
        m_turnsWaited.erase(waited);
        std::erase_if(m_ready, [&](const auto& ready) { return std::get<std::string>(ready) == address; });
    }
    Unhold(*newest);
    return newest;
}

Doorway::Progress Doorway::Measure(Connection& connection) const {
    if (connection.m_needed == 0) {
        const size_t end = connection.m_bytes.find("\r\n\r\n");
        const size_t headSize = end == std::string::npos ? connection.m_bytes.size() : end + 4;
        if (headSize > MAX_HEAD_SIZE)
            return Progress::FAILED;
        if (end == std::string::npos)
            return Progress::WAITING;
        // A body larger than may be sent is refused from the head alone.
        const auto length = FindContentLength(std::string_view(connection.m_bytes).substr(0, headSize));
        const size_t body = length && *length <= m_maxBodySize ? *length : 0;
        connection.m_needed = headSize + body;
        connection.m_deadline += m_headTime + GetTimeFor(connection.m_bytes.size() - headSize, BODY_BYTES_A_SECOND);
    }
    return connection.m_bytes.size() >= connection.m_needed ? Progress::WHOLE : Progress::WAITING;
}

void Doorway::Handshake(std::unique_ptr<Connection> connection) {
    ++m_handshaking;
    auto handed = std::make_shared<std::unique_ptr<Connection>>(std::move(connection));
    m_handshakers->enqueue([this, handed] {
        std::unique_ptr<Connection> taken = std::move(*handed);
        const Progress progress = Read(*taken);
        if (progress == Progress::WHOLE) {
            Answer(std::move(taken));
        } else if (progress == Progress::WAITING) {
            const std::scoped_lock lock(m_mutex);
            if (!m_isClosing)
                m_admitted.push_back(std::move(taken));
        }
        --m_handshaking;
        [[maybe_unused]] const auto woken = write(m_wake[1], "", 1);
        // One that failed, or that comes back while the doorway closes, closes here.
    });
}

void Doorway::Answer(std::unique_ptr<Connection> connection) {
    {
        const std::scoped_lock lock(m_mutex);
        // Its bytes count against its address and the bound until a worker takes it: an address whose requests take
        // long would otherwise have many more wait whole behind them than it may send at once.
        connection->m_wholeIndex = ++m_wholeCount;
        const std::string& address = connection->m_address;
        auto& waited = m_turnsWaited[address];
        waited.push_back(std::move(connection));
        if (waited.size() == 1)
            MakeReady(waited.front()->m_address);
        WakeOne();
    }
}

void Doorway::MakeReady(const std::string& address) {
    const auto waited = m_turnsWaited.find(address);
    const auto answering = m_answeringByAddress.find(address);
    if (waited != m_turnsWaited.end() &&
        (answering == m_answeringByAddress.end() || answering->second < MAX_ANSWERED_PER_ADDRESS))
        m_ready.emplace(m_served.GetLastServed(address), waited->second.front()->m_wholeIndex, address);
}

std::unique_ptr<Doorway::Connection> Doorway::TakeNext() {
    if (m_ready.empty())
        return nullptr;
    const std::string address = std::get<std::string>(*m_ready.begin());
    m_ready.erase(m_ready.begin());
    const auto waited = m_turnsWaited.find(address);
    std::unique_ptr<Connection> next = std::move(waited->second.front());
    waited->second.pop_front();
    if (waited->second.empty())
        m_turnsWaited.erase(waited);
    // Answered, it is bounded by the workers and the turns of its address.
    Unhold(*next);
    ++m_answeringByAddress[address];
    m_served.Serve(address);
    MakeReady(address);
    return next;
}

void Doorway::Work() {
    Idle idle;
    while (true) {
        std::unique_ptr<Connection> next;
        {
            std::unique_lock lock(m_mutex);
            while (!(next = TakeNext()) && !(m_isDraining && m_turnsWaited.empty())) {
                idle.m_isWoken = false;
                m_idle.push_back(&idle);
                idle.m_woken.wait(lock, [&idle] { return idle.m_isWoken; });
            }
            if (!next) {
                // The others wait to be told that none is left.
                WakeAll();
                return;
            }
            // Another request may be ready for another worker.
            WakeOne();
        }
        Serve(*next);
        const std::string address = next->m_address;
        next.reset();
        // The address's next request that has come whole may take this one's place, and this worker takes it.
        const std::scoped_lock lock(m_mutex);
        const auto found = m_answeringByAddress.find(address);
        if (--found->second == MAX_ANSWERED_PER_ADDRESS - 1)
            MakeReady(address);
        if (found->second <= 0)
            m_answeringByAddress.erase(found);
    }
}

void Doorway::WakeOne() {
    if (m_ready.empty() || m_idle.empty())
        return;
    Idle* woken = m_idle.back();
    m_idle.pop_back();
    woken->m_isWoken = true;
    woken->m_woken.notify_one();
}

void Doorway::WakeAll() {
    for (Idle* woken : std::exchange(m_idle, {})) {
        woken->m_isWoken = true;
        woken->m_woken.notify_one();
    }
}

} // namespace glyph
