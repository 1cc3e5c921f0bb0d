/*
 * Keeps the written forms of game documents in memory, found by the document's text and then by
 * the names shown in it. Write asks for the names afresh and returns a kept text only if they all
 * match; otherwise it makes the text and hands it to Keep, which stores it and drops the
 * longest-kept documents once the total passes MAX_BYTES. The entries, their order and the byte
 * total are shared between callers, and both methods touch them only under the mutex.
 */
#include "server/store/SeenDocuments.h"

#include "core/Json.h"

#include <algorithm>

namespace glyph {
namespace {

// The viewers of a game: its two players, and a result's own.
constexpr size_t SEEN_PER_DOCUMENT = 4;

} // namespace

// Parsing, changing and writing happen with the mutex released, so a large document does not hold
// up other callers. Two of them may therefore make the same text at once; both results are good,
// and Keep leaves one of them.
std::string SeenDocuments::Write(const std::string& document, const NameOf& nameOf, const Change& change) {
    {
        const std::scoped_lock lock(m_mutex);
        if (const auto found = m_entries.find(document); found != m_entries.end()) {
            // Names are asked for on every call, never taken from the entry, so that a changed
            // name or a withdrawn consent shows at once. If the kept names are "Ann" and "Bob" and
            // the second now comes back as "Anonymous", nothing matches and the text is made anew.
            // Here nameOf runs with the mutex held.
            std::vector<std::string> names;
            for (const std::string& userID : found->second.m_userIDs)
                names.push_back(nameOf(userID));
            const auto& seen = found->second.m_seen;
            // The text is copied into the result before the lock is released, so another caller's
            // Keep cannot erase it meanwhile.
            if (const auto same = std::ranges::find(seen, names, &Seen::m_names); same != seen.end())
                return same->m_text;
        }
    }
    Json game = Json::Parse(document);
    std::vector<std::string> names;
    // The names are recorded in the order that the change asks for them. The ids it returns must
    // follow that same order, one for each call, since a later Write compares the names of those
    // ids with this list one by one; otherwise the kept text would not be found again. The lambda
    // returns a copy, so the list may grow without harming a name already given.
    const std::vector<std::string> userIDs =
        change(game, [&](const std::string& userID) { return names.emplace_back(nameOf(userID)); });
    std::string text = game.Write();
    // The text is copied here, not moved, because it is still to be returned.
    Keep(document, userIDs, {std::move(names), text});
    return text;
}

// Adds one written form to the document's entry, making the entry if there is none.
void SeenDocuments::Keep(const std::string& document, std::vector<std::string> userIDs, Seen seen) {
    const size_t bytes = document.size() + seen.m_text.size();
    // A document and text that together take more than a quarter of the room are not kept, as they
    // would push out too many others. With a limit of 4000 bytes, 1000 are kept and 1001 are not.
    if (bytes > MAX_BYTES / 4)
        return;
    const std::scoped_lock lock(m_mutex);
    auto [found, isNew] = m_entries.try_emplace(document);
    Entry& entry = found->second;
    if (isNew) {
        // The order holds pointers to the map's own keys, which spares a second copy of each
        // document but needs a map that leaves its keys in place as it grows. Only a new document
        // is added, so one that is asked for again keeps its old place in the order.
        m_order.push_back(&found->first);
        entry.m_bytes = document.size();
        m_bytes += entry.m_bytes;
    }
    entry.m_userIDs = std::move(userIDs);
    std::erase_if(entry.m_seen, [&](const Seen& kept) { return kept.m_names == seen.m_names; });
    // A fifth set of names takes the place of the one kept longest: after A, B, C and D, adding E
    // leaves B, C, D and E. The size is subtracted first, while the text is still there to be
    // measured.
    if (entry.m_seen.size() == SEEN_PER_DOCUMENT) {
        entry.m_bytes -= entry.m_seen.front().m_text.size();
        m_bytes -= entry.m_seen.front().m_text.size();
        entry.m_seen.erase(entry.m_seen.begin());
    }
    entry.m_bytes += seen.m_text.size();
    m_bytes += seen.m_text.size();
    entry.m_seen.push_back(std::move(seen));
    // The total is the sum of what the entries count, so it reaches zero with the last of them and
    // the loop ends before it could read an empty order. The entry just added to may itself be the
    // oldest and go, so it must not be used from here on.
    while (m_bytes > MAX_BYTES) {
        const auto oldest = m_entries.find(*m_order.front());
        m_bytes -= oldest->second.m_bytes;
        // The key that the front of the order points to goes with the entry, so the pointer is
        // read before this and only discarded after.
        m_entries.erase(oldest);
        m_order.pop_front();
    }
}

} // namespace glyph
