#pragma once

#include "DocumentServer/Storage/Sqlite.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bv::docserver {

enum class Durability;

/// The data folder: one SQLite file with a write-ahead log, which has one writer at a time and any number of readers.
class Store {
public:
    /// Creates the folder if it is missing. Throws when another server uses it.
    explicit Store(const std::filesystem::path& folder);

    /// Removes, in many transactions, the documents and index entries that drops have left behind.
    void removeLeftovers(Durability durability);

private:
    friend class Snapshot;
    friend class Transaction;

    /// Lets writers in by order of arrival, so that one who writes in many slices cannot keep the others out.
    class WriterQueue {
    public:
        void lock();
        void unlock();

    private:
        std::mutex m_mutex;
        std::condition_variable m_turnChanged;
        uint64_t m_nextTicket = 0;
        uint64_t m_turn = 0;
    };

    std::unique_ptr<Sqlite> connect() const;
    std::unique_ptr<Sqlite> borrowReader();
    void returnReader(std::unique_ptr<Sqlite> reader);
    void flushPeriodically(std::stop_token stop);

    std::filesystem::path m_file;
    std::unique_ptr<Sqlite> m_folderLock;
    std::unique_ptr<Sqlite> m_writer;
    WriterQueue m_writerQueue;
    bool m_writerFlushes = false;
    std::mutex m_readerMutex;
    std::vector<std::unique_ptr<Sqlite>> m_idleReaders;
    std::atomic<bool> m_needsFlush = false;
    std::jthread m_flusher;
};

/// An unchanging view of all data. It neither waits for a writer nor holds one up.
class Snapshot {
public:
    explicit Snapshot(Store& store);
    ~Snapshot();

    Sqlite& getConnection() { return *m_connection; }

private:
    Store& m_store;
    std::unique_ptr<Sqlite> m_connection;
};

/// What a committed change outlasts: the end of the process, or also a loss of power right afterwards.
enum class Durability { Process, Power };

/// The right to write. Changes are undone unless they are committed.
class Transaction {
public:
    Transaction(Store& store, Durability durability);
    ~Transaction();

    Sqlite& getConnection() { return *m_store.m_writer; }
    void commit();

private:
    Store& m_store;
    std::unique_lock<Store::WriterQueue> m_turn;
};

} // namespace bv::docserver
