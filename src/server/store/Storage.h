// What players keep on the server's disk, and what they may. An account's saves, reports, daily replays and co-op
// documents are bounded by what the game makes, and all the accounts that one address made share one allowance more,
// so that throw-away accounts do not multiply it. Nothing one player stores pushes out another's save; when an
// address's allowance runs short, the reports of its accounts make room, the oldest of the one that holds the most
// first. The whole database has a bound too, whose last eighth is kept for the addresses that hold little.
#pragma once

#include "server/Request.h"

namespace glyph {

// Of one version of a save, in Base64: a real one is some kilobytes, and a player of many years has room.
constexpr size_t MAX_SAVE_SIZE = 256 << 10;
// Of one account's saves together: a version for each of a few devices that disagree.
constexpr int MAX_SAVE_VERSIONS = 4;
// Of one replay or batch of analytics.
constexpr size_t MAX_REPORT_SIZE = 512 << 10;
// Of a game's document as the server keeps it, a daily entry's or a co-op game's: a daily game is some kB, a co-op
// game's document some kB a turn, and the longest log that the rules take some 400 kB.
constexpr size_t MAX_GAME_DOCUMENT_SIZE = 512 << 10;
// Of one account's reports together. Its own oldest make room for its new ones.
constexpr size_t REPORT_BYTES_PER_ACCOUNT = 1 << 20;
constexpr int REPORTS_PER_ACCOUNT = 200;
// Of the saves and reports of all the accounts that one address made: some dozens of players behind one router.
constexpr int64_t BYTES_PER_ADDRESS = 16 << 20;
// What an address's accounts may hold and still grow once the database is in the last eighth of its bound, and then no
// more than an eighth of the room left: the saves and games of a household or two, not those of throw-away accounts
// filled to their allowance.
constexpr int64_t SMALL_HOLDING = 1 << 20;

// Remembers which address made a new account, by its digest.
void StoreOrigin(Request& request, std::string_view userID);

// Counts bytes that the caller keeps from now on, after dropping as many reports as make room for them: of its
// address's accounts, for the address's allowance, and the oldest of all, for the whole database's. Refuses with
// INSUFFICIENT_STORAGE what would take either past its bound, and once the database is in its last eighth, what an
// address that holds more than a little, or more than its share of the room left, would add. What replaces no fewer
// bytes of the caller's, freed just before, always passes.
void SpendBytes(Request& request, int64_t bytes, int64_t replaced = 0);
// Counts bytes that the account no longer keeps.
void FreeBytes(Database& database, std::string_view userID, int64_t bytes);

// Keeps a report of the caller's, after dropping as many of their own oldest as make room for it. Refused with
// INSUFFICIENT_STORAGE once the database is in the last eighth of its bound, which is kept for saves and games.
void StoreReport(Request& request, std::string_view kind, const std::string& data, size_t maxSize);

} // namespace glyph
