#include "server/store/Storage.h"

#include "core/Secrets.h"
#include "server/GameServer.h"

namespace glyph {
namespace {

std::string GetOrigin(std::string_view address) {
    return "address:" + EncodeHex(GetSha256("origin:" + std::string(address)));
}

std::string GetReportsOwner(std::string_view userID) {
    return "reports:" + std::string(userID);
}

int64_t GetStoredBytes(Database& database, std::string_view owner) {
    const auto row = database.Find("SELECT bytes FROM stored_bytes WHERE owner = ?", owner);
    return row ? (*row)[0].AsLong() : 0;
}

// Those stored before they were counted are not, so a count never falls below nothing.
void AddStoredBytes(Database& database, std::string_view owner, int64_t bytes) {
    database.Run("INSERT INTO stored_bytes VALUES (?1, max(0, ?2)) "
                 "ON CONFLICT (owner) DO UPDATE SET bytes = max(0, bytes + ?2)",
                 owner, bytes);
}

// None for an account made before origins were kept.
std::optional<std::string> FindOrigin(Database& database, std::string_view userID) {
    const auto row = database.Find("SELECT address FROM account_origins WHERE user = ?", userID);
    return row ? std::optional((*row)[0].AsString()) : std::nullopt;
}

// What is left uncounted of the account's reports is from before they were counted, and goes with its last.
void UncountReport(Database& database, std::string_view userID, const std::optional<Database::Row>& dropped) {
    const std::string owner = GetReportsOwner(userID);
    const int64_t freed = dropped ? (*dropped)[0].AsLong() : GetStoredBytes(database, owner);
    AddStoredBytes(database, owner, -freed);
    FreeBytes(database, userID, freed);
}

// Whether the account had a report to drop.
bool DropOldestReportOf(Database& database, std::string_view userID) {
    const auto dropped = database.Find("DELETE FROM reports WHERE id = (SELECT min(id) FROM reports WHERE user = ?) "
                                       "RETURNING length(CAST(data AS BLOB))",
                                       userID);
    UncountReport(database, userID, dropped);
    return dropped.has_value();
}

// So many at a time, since small ones free no page until all that share it are gone.
bool DropOldestReports(Database& database) {
    const auto dropped = database.Run("DELETE FROM reports WHERE id IN (SELECT id FROM reports ORDER BY id LIMIT 64) "
                                      "RETURNING length(CAST(data AS BLOB)), user");
    for (const Database::Row& row : dropped)
        UncountReport(database, row[1].AsString(), row);
    return !dropped.empty();
}

// The reports that the game sends as it is played would otherwise fill the allowance of an address that many players
// share, and keep their saves out: the oldest of the account that holds the most of them make room first.
void MakeRoomInAllowance(Database& database, const std::string& origin, int64_t bytes) {
    while (GetStoredBytes(database, origin) + bytes > BYTES_PER_ADDRESS) {
        const auto most = database.Find("SELECT user FROM account_origins JOIN stored_bytes "
                                        "ON owner = 'reports:' || user WHERE address = ? AND bytes > 0 "
                                        "ORDER BY bytes DESC LIMIT 1",
                                        origin);
        Require(most.has_value(), HttpStatus::INSUFFICIENT_STORAGE);
        DropOldestReportOf(database, (*most)[0].AsString());
    }
}

int64_t GetReservedFrom(const Request& request) {
    const int64_t bound = request.m_server.m_maxStoredBytes;
    return bound - bound / 8;
}

// Everyone's reports make room for saves and games, the oldest of all first. Past the mark an address grows only while
// its accounts hold little, and no more than an eighth of the room that is left, so that the largest are refused first
// and the genuine players who save as they play go on longest: a fresh address may not fill the room with saves of
// the largest size, and every address that takes some leaves each next one less.
void MakeRoomInDatabase(Request& request, const std::optional<std::string>& origin, int64_t bytes) {
    Database& database = request.m_database;
    const int64_t bound = request.m_server.m_maxStoredBytes;
    const int64_t reserved = GetReservedFrom(request);
    while (database.GetUsedBytes() + bytes > reserved && DropOldestReports(database)) {
    }
    const int64_t used = database.GetUsedBytes();
    Require(used + bytes <= bound, HttpStatus::INSUFFICIENT_STORAGE);
    // Accounts made before origins were kept are no more than they were then.
    if (used + bytes > reserved && origin) {
        const int64_t held = GetStoredBytes(database, *origin) + bytes;
        Require(held <= std::min(SMALL_HOLDING, (bound - used) / 8), HttpStatus::INSUFFICIENT_STORAGE);
    }
}

} // namespace

void StoreOrigin(Request& request, std::string_view userID) {
    request.m_database.Run("INSERT OR REPLACE INTO account_origins VALUES (?, ?)", userID, GetOrigin(request.m_peer));
}

void SpendBytes(Request& request, int64_t bytes, int64_t replaced) {
    Database& database = request.m_database;
    const auto origin = FindOrigin(database, request.m_userID);
    if (origin)
        MakeRoomInAllowance(database, *origin, bytes);
    if (bytes > replaced)
        MakeRoomInDatabase(request, origin, bytes);
    if (origin)
        AddStoredBytes(database, *origin, bytes);
}

void FreeBytes(Database& database, std::string_view userID, int64_t bytes) {
    if (const auto origin = FindOrigin(database, userID))
        AddStoredBytes(database, *origin, -bytes);
}

void StoreReport(Request& request, std::string_view kind, const std::string& data, size_t maxSize) {
    Require(data.size() <= maxSize, HttpStatus::PAYLOAD_TOO_LARGE);
    Database& database = request.m_database;
    const std::string owner = GetReportsOwner(request.m_userID);
    const auto size = static_cast<int64_t>(data.size());
    while (true) {
        const int64_t held = GetStoredBytes(database, owner);
        const auto count = database.Find("SELECT count(*) FROM reports WHERE user = ?", request.m_userID);
        if ((*count)[0].AsInt() < REPORTS_PER_ACCOUNT && held + size <= static_cast<int64_t>(REPORT_BYTES_PER_ACCOUNT))
            break;
        DropOldestReportOf(database, request.m_userID);
    }
    Require(database.GetUsedBytes() + size <= GetReservedFrom(request), HttpStatus::INSUFFICIENT_STORAGE);
    SpendBytes(request, size);
    AddStoredBytes(database, owner, size);
    database.Run("INSERT INTO reports VALUES (NULL, ?, ?, ?)", kind, request.m_userID, data);
}

} // namespace glyph
