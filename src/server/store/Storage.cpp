#include "server/store/Storage.h"

#include "core/Secrets.h"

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

} // namespace

void StoreOrigin(Request& request, std::string_view userID) {
    request.m_database.Run("INSERT OR REPLACE INTO account_origins VALUES (?, ?)", userID, GetOrigin(request.m_peer));
}

void SpendBytes(Request& request, int64_t bytes) {
    Database& database = request.m_database;
    const auto origin = FindOrigin(database, request.m_userID);
    if (!origin)
        return;
    // The reports that the game sends as it is played would otherwise fill the allowance of an address that many
    // players share, and keep their saves out: the oldest of the account that holds the most of them make room first.
    while (GetStoredBytes(database, *origin) + bytes > BYTES_PER_ADDRESS) {
        const auto most = database.Find("SELECT user, bytes FROM account_origins JOIN stored_bytes "
                                        "ON owner = 'reports:' || user WHERE address = ? AND bytes > 0 "
                                        "ORDER BY bytes DESC LIMIT 1",
                                        *origin);
        Require(most.has_value(), HttpStatus::INSUFFICIENT_STORAGE);
        const std::string& userID = (*most)[0].AsString();
        const auto dropped =
            database.Find("DELETE FROM reports WHERE id = (SELECT min(id) FROM reports WHERE user = ?) "
                          "RETURNING length(CAST(data AS BLOB))",
                          userID);
        const int64_t freed = dropped ? (*dropped)[0].AsLong() : (*most)[1].AsLong();
        AddStoredBytes(database, GetReportsOwner(userID), -freed);
        AddStoredBytes(database, *origin, -freed);
    }
    AddStoredBytes(database, *origin, bytes);
}

void FreeBytes(Request& request, int64_t bytes) {
    if (const auto origin = FindOrigin(request.m_database, request.m_userID))
        AddStoredBytes(request.m_database, *origin, -bytes);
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
        const auto dropped =
            database.Find("DELETE FROM reports WHERE id = (SELECT min(id) FROM reports WHERE user = ?) "
                          "RETURNING length(CAST(data AS BLOB))",
                          request.m_userID);
        // What is left uncounted is from before reports were counted.
        const int64_t freed = dropped ? (*dropped)[0].AsLong() : held;
        AddStoredBytes(database, owner, -freed);
        FreeBytes(request, freed);
    }
    SpendBytes(request, size);
    AddStoredBytes(database, owner, size);
    database.Run("INSERT INTO reports VALUES (NULL, ?, ?, ?)", kind, request.m_userID, data);
}

} // namespace glyph
