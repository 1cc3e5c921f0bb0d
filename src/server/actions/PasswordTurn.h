// A password's hash takes far more time and memory than a worker's other work, so only a few are made or checked at
// once, and guesses sent all together slow nobody else's request. The turns are shared between addresses rather than
// taken by whoever asks first: an address has one at a time, and those that wait are served the address that was served
// longest ago first, so that one address's sign-ins, right or wrong, keep another waiting for no more than a round.
#pragma once

#include <chrono>
#include <string>

namespace glyph {

class PasswordTurn {
public:
    // Made or checked at once, from all addresses together.
    static constexpr int AT_ONCE = 2;
    // Waiting for a turn, from all addresses together. Each holds a worker, which the other requests need.
    static constexpr int MAX_WAITING = 6;
    // One that has not had its turn by then has none.
    static constexpr std::chrono::seconds MAX_WAIT{5};

    // Waits for the address's turn. When every place to wait is taken, the newest waiter of the address that has the
    // best claim to none gives its place up: the one with the most waiting, and of those the one served last. When the
    // newcomer has no better claim than that, it is the one that has no turn.
    explicit PasswordTurn(const std::string& address);
    ~PasswordTurn();
    PasswordTurn(const PasswordTurn&) = delete;
    PasswordTurn& operator=(const PasswordTurn&) = delete;

    // Whether it has a turn. One that has none is to be refused at once, and counts for nothing.
    explicit operator bool() const { return m_isTaken; }

private:
    const std::string m_address;
    bool m_isTaken = false;
};

} // namespace glyph
