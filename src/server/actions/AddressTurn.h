// Work that takes far more time or memory than a worker's usual is done only a few at a time, so that requests sent all
// together slow nobody else's. The turns are shared between addresses rather than taken by whoever asks first: an
// address has only a few at a time, and those that wait are served the address that was served longest ago first, so
// that one address's requests keep another waiting for no more than a round.
#pragma once

#include <chrono>
#include <climits>
#include <cstdint>
#include <map>
#include <string>

namespace glyph {

struct TurnBounds {
    // Taken at once, from all addresses together.
    int m_atOnce;
    // Taken at once by one address.
    int m_perAddress;
    // Waiting for a turn, from all addresses together. Each holds a worker, which the other requests need.
    int m_maxWaiting;
    // One that has not had its turn by then has none.
    std::chrono::milliseconds m_maxWait;
};

// When each address was last served, in turns given: of those that wait, the one served longest ago goes first. An
// address never served, or served so long ago that it is forgotten, comes before any other.
class ServedOrder {
public:
    uint64_t GetLastServed(const std::string& address) const;
    void Serve(const std::string& address);

private:
    std::map<std::string, uint64_t> m_lastServed;
    // The same, by turn, to forget the one served longest ago.
    std::map<uint64_t, std::string> m_byTurn;
    // Turns given so far.
    uint64_t m_served = 0;
};

class AddressTurn {
public:
    class Queue;

    AddressTurn(const AddressTurn&) = delete;
    AddressTurn& operator=(const AddressTurn&) = delete;

    // Whether it has a turn. One that has none is to be refused at once, and counts for nothing.
    explicit operator bool() const { return m_isTaken; }

protected:
    // Waits for the address's turn. When every place to wait is taken, the newest waiter of the address that has the
    // best claim to none gives its place up: the one with the most waiting or taken, and of those the one served last.
    // When the newcomer has no better claim than that, it is the one that has no turn.
    AddressTurn(Queue& queue, const std::string& address);
    ~AddressTurn();

private:
    Queue& m_queue;
    const std::string m_address;
    const bool m_isTaken;
};

// A password's hash, made or checked.
class PasswordTurn final : public AddressTurn {
public:
    static constexpr TurnBounds BOUNDS{
        .m_atOnce = 2, .m_perAddress = 1, .m_maxWaiting = 6, .m_maxWait = std::chrono::seconds(5)};

    explicit PasswordTurn(const std::string& address);
};

// An upload (a game, a save, or a report of them) read, and a game in it played again by the rules.
class UploadTurn final : public AddressTurn {
public:
    static constexpr TurnBounds BOUNDS{
        .m_atOnce = 4, .m_perAddress = 2, .m_maxWaiting = 4, .m_maxWait = std::chrono::seconds(5)};

    explicit UploadTurn(const std::string& address);
};

// The database, read and written by one request at a time. Every request that reads a table waits here, so that an
// address holds one place in line however many of its requests wait, and a player waits for about one request of each
// other address that is busy, not for every worker's.
class DatabaseTurn final : public AddressTurn {
public:
    static constexpr TurnBounds BOUNDS{
        .m_atOnce = 1, .m_perAddress = 1, .m_maxWaiting = INT_MAX, .m_maxWait = std::chrono::minutes(10)};

    explicit DatabaseTurn(const std::string& address);
};

} // namespace glyph
