#include "DocumentServer/Storage/Store.h"

#include "DocumentServer/Runtime/Log.h"
#include "DocumentServer/Storage/Collection.h"

#include <fstream>

namespace bv::docserver {

namespace fs = std::filesystem;

namespace {

constexpr int64_t formatVersion = 4;

// All collections share two tables, each owning a range of their keys. Tables of their own would make every
// connection read the whole schema again whenever a project is created.
constexpr const char* schema = R"(
    BEGIN;
    CREATE TABLE collections(id INTEGER PRIMARY KEY AUTOINCREMENT, db BLOB NOT NULL, name BLOB NOT NULL,
                             UNIQUE(db, name));
    CREATE TABLE indexes(id INTEGER PRIMARY KEY AUTOINCREMENT, collection INTEGER NOT NULL, name BLOB NOT NULL,
                         pattern BLOB NOT NULL, is_unique INTEGER NOT NULL, is_multikey INTEGER NOT NULL);
    CREATE INDEX indexes_by_collection ON indexes(collection);
    CREATE TABLE documents(record INTEGER PRIMARY KEY, body BLOB NOT NULL);
    CREATE TABLE entries(key BLOB PRIMARY KEY, record INTEGER NOT NULL) WITHOUT ROWID;
    CREATE TABLE users(name BLOB PRIMARY KEY, body BLOB NOT NULL) WITHOUT ROWID;
    CREATE TABLE roles(name BLOB PRIMARY KEY, body BLOB NOT NULL) WITHOUT ROWID;
    PRAGMA user_version = 1;
    COMMIT;)";

// Index builds and removals of large collections take many transactions: what they have yet to do is kept here.
constexpr const char* indexBuildsSchema = R"(
    BEGIN;
    CREATE TABLE index_builds(index_id INTEGER PRIMARY KEY, scanned INTEGER NOT NULL);
    CREATE TABLE leftovers(id INTEGER PRIMARY KEY, in_documents INTEGER NOT NULL, low NOT NULL, high NOT NULL);
    PRAGMA user_version = 2;
    COMMIT;)";

// What each collection's documents take, kept with every write, so that the bound of an account's storage costs one
// row per collection to check. The records of a collection are those whose number, shifted by 36 bits, is its ID.
constexpr const char* collectionBytesSchema = R"(
    BEGIN;
    ALTER TABLE collections ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0;
    UPDATE collections SET bytes = (SELECT coalesce(sum(length(body)), 0) FROM documents
                                    WHERE record BETWEEN collections.id << 36 AND ((collections.id + 1) << 36) - 1);
    PRAGMA user_version = 3;
    COMMIT;)";

/// What each index's entries take, kept with every write like the bytes of the documents: an index on a large array
/// takes many times its document. An index's entries are those whose key begins with its prefix.
void countIndexBytes(Sqlite& connection)
{
    connection.runScript("BEGIN; ALTER TABLE indexes ADD COLUMN bytes INTEGER NOT NULL DEFAULT 0");
    try {
        std::vector<Index> indexes;
        for (Statement row = connection.query("SELECT id FROM indexes"); row.step();)
            indexes.emplace_back().id = row.getInteger(0);
        for (const Index& index : indexes) {
            const std::string low = index.getPrefix();
            const std::string high = low + afterKey;
            connection.run("UPDATE indexes SET bytes = (SELECT coalesce(sum(length(key) + ?), 0) FROM entries "
                           "WHERE key >= ? AND key < ?) WHERE id = ?",
                           entryRecordBytes, std::string_view(low), std::string_view(high), index.id);
        }
        connection.runScript("PRAGMA user_version = 4; COMMIT");
    } catch (...) {
        connection.rollBack();
        throw;
    }
}

/// An open exclusive transaction on an empty file is a lock that ends with the process, however that ends.
std::unique_ptr<Sqlite> lockFolder(const fs::path& folder)
{
    try {
        auto lock = std::make_unique<Sqlite>(folder / "server.lock");
        lock->runScript("PRAGMA journal_mode = OFF; BEGIN EXCLUSIVE");
        return lock;
    } catch (const StorageError& error) {
        throw std::runtime_error("The data folder " + folder.string() +
                                 " is in use by another server or cannot be written. " + error.what());
    }
}

int64_t readFormatVersion(Sqlite& connection)
{
    Statement row = connection.query("PRAGMA user_version");
    row.step();
    return row.getInteger(0);
}

} // namespace

Store::Store(const fs::path& folder) : m_file(folder / "documents.sqlite")
{
    if (fs::create_directories(folder))
        fs::permissions(folder, fs::perms::owner_all);
    m_folderLock = lockFolder(folder);

    // SQLite gives its log the rights of the main file.
    if (!fs::exists(m_file) && std::ofstream(m_file))
        fs::permissions(m_file, fs::perms::owner_read | fs::perms::owner_write);

    m_writer = connect();
    m_writer->runScript("PRAGMA page_size = 8192; PRAGMA journal_mode = WAL; PRAGMA cache_size = -32768;"
                        "PRAGMA wal_autocheckpoint = 4096; PRAGMA journal_size_limit = 67108864");
    if (readFormatVersion(*m_writer) == 0)
        m_writer->runScript(schema);
    if (readFormatVersion(*m_writer) == 1)
        m_writer->runScript(indexBuildsSchema);
    if (readFormatVersion(*m_writer) == 2)
        m_writer->runScript(collectionBytesSchema);
    if (readFormatVersion(*m_writer) == 3)
        countIndexBytes(*m_writer);
    if (readFormatVersion(*m_writer) != formatVersion)
        throw std::runtime_error("The data in " + folder.string() + " was written by a newer server");

    // Nobody waits for an index whose build ended with the last process, and a client may build it again.
    {
        Transaction transaction(*this, Durability::Process);
        Collection::abandonBuilds(transaction.getConnection());
        transaction.commit();
    }
    removeLeftovers(Durability::Process);

    m_flusher = std::jthread([this](std::stop_token stop) { flushPeriodically(stop); });
}

void Store::removeLeftovers(Durability durability)
{
    for (bool isDone = false; !isDone;) {
        Transaction transaction(*this, durability);
        isDone = Collection::removeLeftovers(transaction.getConnection(), TimeSlice());
        transaction.commit();
    }
}

std::unique_ptr<Sqlite> Store::connect() const
{
    auto connection = std::make_unique<Sqlite>(m_file);
    // Each command that reads holds a reader and its cache, so a hundred connections at once hold a hundred caches;
    // the system's own cache of the file serves what one of 2 MiB lacks about as fast.
    connection->runScript("PRAGMA busy_timeout = 30000; PRAGMA synchronous = NORMAL; PRAGMA secure_delete = FAST;"
                          "PRAGMA cache_size = -2048");
    return connection;
}

std::unique_ptr<Sqlite> Store::borrowReader()
{
    std::unique_lock lock(m_readerMutex);
    if (m_idleReaders.empty()) {
        lock.unlock();
        return connect();
    }
    std::unique_ptr<Sqlite> reader = std::move(m_idleReaders.back());
    m_idleReaders.pop_back();
    return reader;
}

void Store::returnReader(std::unique_ptr<Sqlite> reader)
{
    constexpr size_t maxIdleReaders = 8;
    const std::lock_guard lock(m_readerMutex);
    if (m_idleReaders.size() < maxIdleReaders)
        m_idleReaders.push_back(std::move(reader));
}

/// A commit only hands its data to the operating system. This bounds what a loss of power can take.
void Store::flushPeriodically(std::stop_token stop)
{
    std::mutex mutex;
    std::unique_lock lock(mutex);
    std::condition_variable_any timer;
    while (!timer.wait_for(lock, stop, std::chrono::seconds(1), [&] { return stop.stop_requested(); })) {
        if (!m_needsFlush.exchange(false))
            continue;
        try {
            std::unique_ptr<Sqlite> connection = borrowReader();
            {
                Statement result = connection->query("PRAGMA wal_checkpoint(PASSIVE)");
                const bool complete =
                    result.step() && result.getInteger(0) == 0 && result.getInteger(1) == result.getInteger(2);
                if (!complete)
                    m_needsFlush = true;
            }
            returnReader(std::move(connection));
        } catch (const std::exception& error) {
            log(concat({"Flushing failed. ", error.what()}));
        }
    }
}

void Store::WriterQueue::lock()
{
    std::unique_lock lock(m_mutex);
    const uint64_t ticket = m_nextTicket++;
    m_turnChanged.wait(lock, [&] { return m_turn == ticket; });
}

void Store::WriterQueue::unlock()
{
    const std::lock_guard lock(m_mutex);
    ++m_turn;
    m_turnChanged.notify_all();
}

Snapshot::Snapshot(Store& store) : m_store(store), m_connection(store.borrowReader())
{
    m_connection->run("BEGIN");
}

Snapshot::~Snapshot()
{
    m_connection->rollBack();
    m_store.returnReader(std::move(m_connection));
}

Transaction::Transaction(Store& store, Durability durability) : m_store(store), m_turn(store.m_writerQueue)
{
    if (const bool flushes = durability == Durability::Power; flushes != store.m_writerFlushes) {
        getConnection().runScript(flushes ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL");
        store.m_writerFlushes = flushes;
    }
    getConnection().run("BEGIN IMMEDIATE");
}

Transaction::~Transaction()
{
    getConnection().rollBack();
}

void Transaction::commit()
{
    getConnection().run("COMMIT");
    m_store.m_needsFlush = true;
}

} // namespace bv::docserver
