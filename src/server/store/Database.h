// The server's SQLite file. A commit is on the disk when it returns. One thread at a time, by way of a
// DatabaseTransaction.
#pragma once

#include "core/Json.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace glyph {

class DamagedDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The disk, or the bound that the file was given, has no room for what a statement writes. What the transaction wrote
// is taken back, and what was committed before stands.
class FullDatabase : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Only a literal makes one, so no text from outside can become part of a statement.
struct Sql {
    consteval Sql(const char* text) : m_text(text) {}

    const char* m_text;
};

// Everything here throws std::runtime_error.
class Database {
public:
    // Nulls, whole numbers and texts.
    using Row = Json::Array;

    // Makes the file when it is missing, for its owner alone, and runs the schema's statements. A file may be held to
    // fewer bytes than its disk has, as if the disk were full there.
    Database(const std::filesystem::path& file, Sql schema, std::optional<int64_t> maxFileBytes = {});

    template <class... Values>
    std::vector<Row> Run(Sql sql, const Values&... values) {
        return Execute(sql, {Json(values)...});
    }
    template <class... Values>
    std::optional<Row> Find(Sql sql, const Values&... values) {
        auto rows = Run(sql, values...);
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }
    // Of the pages that hold something, not those left free inside the file by what was deleted.
    int64_t GetUsedBytes();

private:
    friend class DatabaseTransaction;

    std::vector<Row> Execute(Sql sql, const Row& values);
    void Check(int result) const;

    std::mutex m_mutex;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_connection;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)>> m_statements;
};

// Has the database to itself while it lives, and takes back whatever it has not committed.
class DatabaseTransaction {
public:
    explicit DatabaseTransaction(Database& database);
    ~DatabaseTransaction();

    void Commit() { m_database.Run("COMMIT"); }

private:
    Database& m_database;
    std::scoped_lock<std::mutex> m_lock;
};

} // namespace glyph
