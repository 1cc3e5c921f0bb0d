// What players keep on the server's disk, and what they may. An account's saves and reports are bounded by what the
// game makes, and all the accounts that one address made share one allowance more, so that throw-away accounts do not
// multiply it. Nothing one player stores pushes out another's save; when an address's allowance runs short, the reports
// of its accounts make room, the oldest of the one that holds the most first.
#pragma once

#include "server/Request.h"

namespace glyph {

// Of one version of a save, in Base64: a real one is some kilobytes, and a player of many years has room.
constexpr size_t MAX_SAVE_SIZE = 256 << 10;
// Of one account's saves together: a version for each of a few devices that disagree.
constexpr int MAX_SAVE_VERSIONS = 4;
// Of one replay or batch of analytics.
constexpr size_t MAX_REPORT_SIZE = 512 << 10;
// Of one account's reports together. Its own oldest make room for its new ones.
constexpr size_t REPORT_BYTES_PER_ACCOUNT = 1 << 20;
constexpr int REPORTS_PER_ACCOUNT = 200;
// Of the saves and reports of all the accounts that one address made: some dozens of players behind one router.
constexpr int64_t BYTES_PER_ADDRESS = 16 << 20;

// Remembers which address made a new account, by its digest.
void StoreOrigin(Request& request, std::string_view userID);

// Counts bytes that the caller keeps from now on, after dropping as many of its address's accounts' reports as make
// room for them. Refuses with INSUFFICIENT_STORAGE when their saves alone would hold more than they may.
void SpendBytes(Request& request, int64_t bytes);
// Counts bytes that the caller no longer keeps.
void FreeBytes(Request& request, int64_t bytes);

// Keeps a report of the caller's, after dropping as many of their own oldest as make room for it.
void StoreReport(Request& request, std::string_view kind, const std::string& data, size_t maxSize);

} // namespace glyph
