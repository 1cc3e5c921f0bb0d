// How long a genuine player's requests take alone, and while an attack runs on another thread.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace glyph {

struct GenuineTimes {
    // Each request's, the quickest first.
    std::vector<std::chrono::milliseconds> m_alone;
    std::vector<std::chrono::milliseconds> m_underAttack;
};

// The request is made ten times alone, and then again and again until the attack is over, ten times at least.
template <class Request, class Attack>
GenuineTimes TimeGenuineRequests(Request request, Attack attack) {
    const auto time = [&](const std::function<bool()>& goesOn) {
        std::vector<std::chrono::milliseconds> times;
        while (times.size() < 10 || goesOn()) {
            const auto start = std::chrono::steady_clock::now();
            request();
            times.push_back(std::chrono::ceil<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
        }
        std::ranges::sort(times);
        return times;
    };
    GenuineTimes times{.m_alone = time([] { return false; })};
    std::atomic<bool> isAttacking = true;
    std::jthread attacker([&] {
        attack();
        isAttacking = false;
    });
    times.m_underAttack = time([&] { return isAttacking.load(); });
    return times;
}

// The usual time: the middle one within a tenth of a second, and the slowest within a second. A machine slowed by a
// sanitizer or by other work is given ten times what the same requests took alone. A request that may wait its turn
// for the attack's work in progress to end is given that much more at the slowest, and half of it in the middle.
inline void ExpectUsualTimes(const GenuineTimes& times, std::chrono::milliseconds round = {}) {
    using namespace std::chrono_literals;
    const auto middle = [](const auto& sorted) { return sorted[sorted.size() / 2]; };
    EXPECT_LT(middle(times.m_underAttack), std::max(100ms, 10 * middle(times.m_alone)) + round / 2)
        << "the middle one alone took " << middle(times.m_alone).count() << " ms";
    EXPECT_LT(times.m_underAttack.back(), std::max(1000ms, 10 * times.m_alone.back()) + round)
        << "the slowest alone took " << times.m_alone.back().count() << " ms";
}

} // namespace glyph
