/*
 * Shares out a limited number of turns among threads, through one queue for each kind of work.
 * Constructing a turn blocks in Take until the queue grants it, drops it or its time runs out, and
 * destroying a granted one calls Give. Both call Grant, the one place where a waiter is chosen. A
 * queue's state is shared by its threads and is touched only under its mutex, which the wait
 * releases.
 */
#include "server/actions/AddressTurn.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>

namespace glyph {
namespace {

// Addresses whose last turn is remembered. One forgotten counts as never served, as one served that long ago nearly is.
constexpr size_t MAX_REMEMBERED = 1024;

} // namespace

uint64_t ServedOrder::GetLastServed(const std::string& address) const {
    const auto found = m_lastServed.find(address);
    return found == m_lastServed.end() ? 0 : found->second;
}

void ServedOrder::Serve(const std::string& address) {
    uint64_t& last = m_lastServed[address];
    // A new address starts at 0 while turns count from 1, so nothing is erased for it.
    m_byTurn.erase(last);
    last = ++m_served;
    m_byTurn.emplace(last, address);
    if (m_byTurn.size() > MAX_REMEMBERED) {
        m_lastServed.erase(m_byTurn.begin()->second);
        m_byTurn.erase(m_byTurn.begin());
    }
}

class AddressTurn::Queue {
public:
    explicit Queue(const TurnBounds& bounds) : m_bounds(bounds), m_free(bounds.m_atOnce) {}

    bool Take(const std::string& address) {
        std::unique_lock lock(m_mutex);
        Waiter self{address};
        if (std::ssize(m_waiting) >= m_bounds.m_maxWaiting) {
            const auto weakest = std::ranges::max_element(
                m_waiting, {}, [&](const Waiter* waiter) { return GetClaim(waiter->m_address); });
            auto [held, served] = GetClaim(address);
            // The newcomer's own request is added, as a waiter's claim already includes itself.
            // With none held it stands at 1 and displaces an address that has 2; an equal claim is
            // refused, and so is an address that is itself the weakest.
            if (std::pair(held + 1, served) >= GetClaim((*weakest)->m_address))
                return false;
            // Of those with the same claim, the newest gives up its place.
            const std::string& dropped = (*weakest)->m_address;
            const auto newest = std::find_if(m_waiting.rbegin(), m_waiting.rend(),
                                             [&](const Waiter* waiter) { return waiter->m_address == dropped; });
            (*newest)->m_isDropped = true;
            m_waiting.erase(std::prev(newest.base()));
            m_changed.notify_all();
        }
        // The list points into this stack frame, so the entry must be gone before Take returns:
        // Grant or a newcomer removes it, or else the timeout below.
        m_waiting.push_back(&self);
        Grant();
        // On timeout this gives the condition's last value, so a grant that came just in time
        // still counts.
        if (!m_changed.wait_for(lock, m_bounds.m_maxWait, [&] { return self.m_isGranted || self.m_isDropped; }))
            m_waiting.remove(&self);
        return self.m_isGranted;
    }

    void Give(const std::string& address) {
        const std::scoped_lock lock(m_mutex);
        ++m_free;
        if (const auto found = m_taken.find(address); --found->second == 0)
            m_taken.erase(found);
        Grant();
    }

private:
    struct Waiter {
        std::string m_address;
        bool m_isGranted = false;
        bool m_isDropped = false;
    };

    int GetTaken(const std::string& address) const {
        const auto found = m_taken.find(address);
        return found == m_taken.end() ? 0 : found->second;
    }

    // Lower is better: fewer waiting or taken, and then served longer ago.
    std::pair<int, uint64_t> GetClaim(const std::string& address) const {
        return {static_cast<int>(std::ranges::count(m_waiting, address, &Waiter::m_address)) + GetTaken(address),
                m_served.GetLastServed(address)};
    }

    // With the lock held.
    void Grant() {
        while (m_free > 0) {
            auto chosen = m_waiting.end();
            for (auto waiter = m_waiting.begin(); waiter != m_waiting.end(); ++waiter) {
                const std::string& address = (*waiter)->m_address;
                // The strict comparison leaves ties to the oldest waiter.
                if (GetTaken(address) < m_bounds.m_perAddress &&
                    (chosen == m_waiting.end() ||
                     m_served.GetLastServed(address) < m_served.GetLastServed((*chosen)->m_address)))
                    chosen = waiter;
            }
            // With the upload bounds of 4 at once and 2 per address, a lone address's third
            // request stays waiting here although 2 turns are free.
            if (chosen == m_waiting.end())
                return;
            Waiter& waiter = **chosen;
            m_waiting.erase(chosen);
            waiter.m_isGranted = true;
            --m_free;
            ++m_taken[waiter.m_address];
            m_served.Serve(waiter.m_address);
            // All waiters share one condition variable, so each has to wake and look at its own
            // flags.
            m_changed.notify_all();
        }
    }

    const TurnBounds m_bounds;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_free;
    // Oldest first.
    std::list<Waiter*> m_waiting;
    // How many each address has taken, of those that have some.
    std::map<std::string, int> m_taken;
    ServedOrder m_served;
};

namespace {

AddressTurn::Queue s_passwords{PasswordTurn::BOUNDS};
AddressTurn::Queue s_uploads{UploadTurn::BOUNDS};
AddressTurn::Queue s_database{DatabaseTurn::BOUNDS};

} // namespace

AddressTurn::AddressTurn(Queue& queue, const std::string& address)
    : m_queue(queue), m_address(address), m_isTaken(queue.Take(address)) {}

AddressTurn::~AddressTurn() {
    // A refused turn took nothing from the queue, so giving it back would raise m_free above
    // m_atOnce.
    if (m_isTaken)
        m_queue.Give(m_address);
}

PasswordTurn::PasswordTurn(const std::string& address) : AddressTurn(s_passwords, address) {}

UploadTurn::UploadTurn(const std::string& address) : AddressTurn(s_uploads, address) {}

DatabaseTurn::DatabaseTurn(const std::string& address) : AddressTurn(s_database, address) {}

} // namespace glyph
