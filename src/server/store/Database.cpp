/*
 * Sends statements to SQLite and turns their failures into exceptions. Run and Find both end in
 * Execute, which prepares a statement once, binds the values, steps through the rows and leaves
 * the statement reset for its next use. A DatabaseTransaction takes the mutex before it begins and
 * lets it go after any rollback; Execute takes no lock itself.
 */
#include "server/store/Database.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sqlite3.h>
#include <unistd.h>

namespace glyph {
namespace {

// For when someone is looking at the file with another program.
constexpr int BUSY_MILLISECONDS = 5000;

int Bind(sqlite3_stmt* statement, int index, const Json& value) {
    if (value.GetIsNull())
        return sqlite3_bind_null(statement, index);
    if (!value.GetIsString())
        return sqlite3_bind_int64(statement, index, value.GetIsBool() ? value.AsBool() : value.AsLong());
    const std::string& text = value.AsString();
    // SQLite keeps the pointer and makes no copy, so the text must outlive the stepping. Execute's
    // values do, as its caller holds them until it returns.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

Json ReadColumn(sqlite3_stmt* statement, int index) {
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return static_cast<int64_t>(sqlite3_column_int64(statement, index));
    default:
        // The text is asked for before its byte count, since that call may convert the column. The
        // count keeps any zero bytes inside the text.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        return std::string(text, sqlite3_column_bytes(statement, index));
    }
}

} // namespace

Database::Database(const std::filesystem::path& file, Sql schema, std::optional<int64_t> maxFileBytes)
    : m_connection(nullptr, sqlite3_close) {
    // SQLite would make it readable by all. Its journal takes after it.
    if (!std::filesystem::exists(file))
        close(open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    sqlite3* connection = nullptr;
    const int opened = sqlite3_open(file.c_str(), &connection);
    // SQLite usually gives a handle even when opening fails. Owning it before the check lets Check
    // read its message and gets it closed.
    m_connection.reset(connection);
    Check(opened);
    sqlite3_busy_timeout(connection, BUSY_MILLISECONDS);
    Run("PRAGMA journal_mode = WAL");
    Run("PRAGMA synchronous = FULL");
    if (maxFileBytes) {
        const int64_t pageSize = Find("PRAGMA page_size").value()[0].AsLong();
        const std::string limit =
            fmt::format("PRAGMA max_page_count = {}", std::max<int64_t>(1, *maxFileBytes / pageSize));
        Check(sqlite3_exec(connection, limit.c_str(), nullptr, nullptr, nullptr));
    }

    DatabaseTransaction transaction(*this);
    Check(sqlite3_exec(connection, schema.m_text, nullptr, nullptr, nullptr));
    transaction.Commit();
}

std::vector<Database::Row> Database::Execute(Sql sql, const Row& values) {
    // The key is the literal's address, not its text. Literals live as long as the program, so the
    // address stays good.
    auto known = m_statements.find(sql.m_text);
    if (known == m_statements.end()) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(m_connection.get(), sql.m_text, -1, &prepared, nullptr));
        known = m_statements.try_emplace(sql.m_text, prepared, sqlite3_finalize).first;
    }
    // Resets the statement on every way out, a throw included, so that it holds no lock and can be
    // bound again.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> running(known->second.get(), sqlite3_reset);
    sqlite3_stmt* statement = running.get();
    for (int index = 0; index < std::ssize(values); ++index)
        Check(Bind(statement, index + 1, values[index]));

    std::vector<Row> rows;
    int result = 0;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        Row& row = rows.emplace_back();
        for (int index = 0; index < sqlite3_column_count(statement); ++index)
            row.push_back(ReadColumn(statement, index));
    }
    Check(result);
    return rows;
}

int64_t Database::GetUsedBytes() {
    return Find("SELECT (page_count - freelist_count) * page_size FROM pragma_page_count(), pragma_freelist_count(), "
                "pragma_page_size()")
        .value()[0]
        .AsLong();
}

void Database::Check(int result) const {
    if (result == SQLITE_OK || result == SQLITE_DONE)
        return;
    const std::string reason = fmt::format("the database: {}", sqlite3_errmsg(m_connection.get()));
    if (result == SQLITE_CORRUPT || result == SQLITE_NOTADB)
        throw DamagedDatabase(reason);
    if ((result & 0xff) == SQLITE_FULL)
        throw FullDatabase(reason);
    throw std::runtime_error(reason);
}

DatabaseTransaction::DatabaseTransaction(Database& database) : m_database(database), m_lock(database.m_mutex) {
    m_database.Run("BEGIN");
}

DatabaseTransaction::~DatabaseTransaction() {
    // Autocommit is off only while a transaction is open, so nothing is rolled back after a
    // commit, or after SQLite has rolled back by itself.
    if (sqlite3* connection = m_database.m_connection.get(); !sqlite3_get_autocommit(connection))
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

} // namespace glyph
