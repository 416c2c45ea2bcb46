/*
 * Wraps the C interface of SQLite and turns failures to open, prepare, step, bind bytes or run a
 * script into a StorageError. The connection compiles each SQL literal once and keeps it in a map;
 * a Statement borrows the compiled form for one run, binds, steps through the rows and resets it
 * at the end. Every Statement must therefore end before its connection, whose destructor finalizes
 * the compiled forms.
 */
#include "DocumentServer/Storage/Sqlite.h"

#include <sqlite3.h>

namespace bv::docserver {

namespace {

// Must run before the next call on the connection, because SQLite keeps only the latest error.
StorageError lastError(sqlite3* connection)
{
    const ErrorCode code = sqlite3_errcode(connection) == SQLITE_FULL ? codes::OutOfDiskSpace : codes::OperationFailed;
    return {code, "Storage failure: ", sqlite3_errmsg(connection)};
}

} // namespace

Statement::~Statement()
{
    sqlite3_reset(m_statement);
}

bool Statement::step()
{
    const int status = sqlite3_step(m_statement);
    if (status != SQLITE_ROW && status != SQLITE_DONE)
        throw lastError(sqlite3_db_handle(m_statement));
    return status == SQLITE_ROW;
}

int64_t Statement::getInteger(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::string_view Statement::getBytes(int column) const
{
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    if (!bytes)
        throw lastError(sqlite3_db_handle(m_statement));
    // The size is asked for after the pointer, since fetching a value as a blob may convert it and
    // change its length.
    return {bytes, static_cast<size_t>(sqlite3_column_bytes(m_statement, column))};
}

void Statement::bind(int position, int64_t number)
{
    sqlite3_bind_int64(m_statement, position, number);
}

void Statement::bind(int position, std::string_view bytes)
{
    if (sqlite3_bind_blob64(m_statement, position, bytes.data(), bytes.size(), SQLITE_STATIC) != SQLITE_OK)
        throw lastError(sqlite3_db_handle(m_statement));
}

Sqlite::Sqlite(const std::filesystem::path& file)
{
    // The memory statistics would make all threads share one lock.
    [[maybe_unused]] static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);

    constexpr int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &m_connection, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still leaves a connection, which holds the error: it is read
        // first, then closed.
        const StorageError error = lastError(m_connection);
        sqlite3_close(m_connection);
        throw error;
    }
}

Sqlite::~Sqlite()
{
    // SQLite refuses to close a connection that still has statements. An entry left null by a
    // failed preparation is harmless here.
    for (const auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_connection);
}

void Sqlite::runScript(const char* sql)
{
    // Stops at the first statement that fails; a BEGIN that has already run stays open until
    // rollBack.
    if (sqlite3_exec(m_connection, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw lastError(m_connection);
}

void Sqlite::rollBack() noexcept
{
    // Some failures, such as a full disk, can make SQLite roll back by itself, and a second
    // ROLLBACK would be an error.
    if (!sqlite3_get_autocommit(m_connection))
        sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

int64_t Sqlite::getChangeCount() const
{
    return sqlite3_changes64(m_connection);
}

int64_t Sqlite::getLastRowId() const
{
    return sqlite3_last_insert_rowid(m_connection);
}

sqlite3_stmt* Sqlite::prepare(const char* sql)
{
    // The reference points into the map, so preparing fills the entry in place. A failure leaves
    // it null, and the next call tries again.
    sqlite3_stmt*& statement = m_statements[sql];
    if (!statement &&
        sqlite3_prepare_v3(m_connection, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw lastError(m_connection);
    return statement;
}

} // namespace bv::docserver
