#pragma once

#include "DocumentServer/Runtime/Error.h"

#include <cstdint>
#include <filesystem>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace bv::docserver {

/// A failure of the storage itself, after which the running transaction cannot go on.
class StorageError : public Error {
public:
    using Error::Error;
};

/// One run of a prepared statement, which is reset when this object ends.
class Statement {
public:
    /// Parameters are integers or bytes. Bytes are not copied and must outlive this object.
    template <typename... Parameters>
    explicit Statement(sqlite3_stmt* statement, const Parameters&... parameters) : m_statement(statement)
    {
        [[maybe_unused]] int position = 0;
        (bind(++position, parameters), ...);
    }
    ~Statement();

    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    /// Moves to the next row; false when there is none.
    bool step();

    int64_t getInteger(int column) const;
    bool isNull(int column) const;
    /// Valid until the next step.
    std::string_view getBytes(int column) const;

    /// For a statement whose number of parameters is not fixed. Positions begin at 1.
    void bind(int position, int64_t number);
    void bind(int position, std::string_view bytes);

private:
    sqlite3_stmt* m_statement;
};

/// A connection to an SQLite file, for one thread at a time. Statements are given as string literals, and are
/// prepared once and recognised by their address; one statement cannot run inside itself.
class Sqlite {
public:
    explicit Sqlite(const std::filesystem::path& file);
    ~Sqlite();

    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    template <typename... Parameters>
    Statement query(const char* sql, const Parameters&... parameters)
    {
        return Statement(prepare(sql), parameters...);
    }

    template <typename... Parameters>
    void run(const char* sql, const Parameters&... parameters)
    {
        query(sql, parameters...).step();
    }

    /// Runs several statements without keeping them.
    void runScript(const char* sql);
    /// Abandons the open transaction, if there is one.
    void rollBack() noexcept;

    int64_t getChangeCount() const;
    int64_t getLastRowId() const;

private:
    sqlite3_stmt* prepare(const char* sql);

    sqlite3* m_connection = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> m_statements;
};

} // namespace bv::docserver
