/*
 * Compares a database server, reached through the MongoDB C driver, with SQLite used directly, on
 * the same generated documents. Three rounds each insert a million documents into a SQLite file
 * and into a new collection; random reads then alternate between a small collection and the large
 * one of the last round. Documents follow from a running number alone, so a read can rebuild the
 * key of a stored document without a list of keys. Failures travel as exceptions from check up to
 * main, which prints them and returns 1.
 */
#include "BVSystem/Files/ScratchFolder.h"
#include "Support/Database/TestDatabase.h"

#include <mongoc/mongoc.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

namespace {

// Has to stay a multiple of batchSize, because the SQLite loop writes whole batches only; the
// driver's loop cuts its last batch to fit, as it does for the 1,000 small documents.
constexpr int64_t largeCount = 1'000'000;
constexpr int64_t smallCount = 1'000;
constexpr int64_t batchSize = 10'000;
constexpr int64_t versionsPerEntity = 4;

// Makes a deleter out of a C function. The function is part of the type, so the deleter stores
// nothing, and unique_ptr does not call it for a null pointer.
template <typename Object, void (*destroy)(Object*)>
struct Destroy {
    void operator()(Object* object) const { destroy(object); }
};

template <typename Object, void (*destroy)(Object*)>
using Owner = std::unique_ptr<Object, Destroy<Object, destroy>>;
using Document = Owner<_bson_t, bson_destroy>;
using Collection = Owner<mongoc_collection_t, mongoc_collection_destroy>;

// The text is read only on failure and copied into the exception, so it may point into a local
// buffer that ends with the caller.
void check(bool succeeded, const char* failure)
{
    if (!succeeded)
        throw std::runtime_error(failure);
}

template <typename Work>
double secondsFor(const Work& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// Four consecutive numbers share an entity: number 10 becomes EntityID 2, Version 2. Each number
// therefore has a key of its own, with the fields in the order of the index.
Document makeKey(int64_t number)
{
    Document key(bson_new());
    BSON_APPEND_INT64(key.get(), "EntityID", number / versionsPerEntity);
    BSON_APPEND_INT64(key.get(), "Version", number % versionsPerEntity);
    return key;
}

Document makeEntity(int64_t number)
{
    Document entity = makeKey(number);
    BSON_APPEND_UTF8(entity.get(), "SchemaType", "EntityContainer");
    BSON_APPEND_UTF8(entity.get(), "Name", ("Geometry/Part " + std::to_string(number)).c_str());
    return entity;
}

/// The peer: one table and one index, with the server's journal settings and a transaction for each batch.
void insertIntoSqlite(const std::filesystem::path& file)
{
    sqlite3* connection = nullptr;
    check(sqlite3_open(file.c_str(), &connection) == SQLITE_OK, "Cannot open the SQLite file");
    const auto run = [&](const char* sql) {
        check(sqlite3_exec(connection, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql);
    };
    // The index exists before the first row, so its upkeep is part of the insert time, as it is
    // for the collections. CREATE TABLE fails if the table is already there, so each call needs a
    // fresh file.
    run("PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL; CREATE TABLE entities(id, version, body);"
        "CREATE INDEX by_id ON entities(id, version)");

    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(connection, "INSERT INTO entities VALUES(?, ?, ?)", -1, &insert, nullptr);
    for (int64_t first = 0; first < largeCount; first += batchSize) {
        run("BEGIN");
        for (int64_t number = first; number < first + batchSize; ++number) {
            const Document entity = makeEntity(number);
            sqlite3_bind_int64(insert, 1, number / versionsPerEntity);
            sqlite3_bind_int64(insert, 2, number % versionsPerEntity);
            // SQLITE_STATIC makes SQLite use the document's bytes without copying them, so entity
            // has to outlive the step below.
            sqlite3_bind_blob64(insert, 3, bson_get_data(entity.get()), entity->len, SQLITE_STATIC);
            check(sqlite3_step(insert) == SQLITE_DONE, "An insert into SQLite failed");
            // A statement that has been stepped takes new values only after a reset.
            sqlite3_reset(insert);
        }
        run("COMMIT");
    }
    // The statement goes first, since sqlite3_close refuses a connection that still has one. Both
    // calls fall within the measured time.
    sqlite3_finalize(insert);
    sqlite3_close(connection);
}

void insertThroughDriver(mongoc_collection_t* collection, int64_t count)
{
    for (int64_t first = 0; first < count; first += batchSize) {
        // The first vector owns the documents and the second lists their addresses for the driver.
        // Growth moves the owners but not the documents, so the addresses stay valid.
        std::vector<Document> entities;
        std::vector<const _bson_t*> batch;
        for (int64_t number = first; number < std::min(first + batchSize, count); ++number)
            batch.push_back(entities.emplace_back(makeEntity(number)).get());
        bson_error_t error;
        check(mongoc_collection_insert_many(collection, batch.data(), batch.size(), nullptr, nullptr, &error),
              error.message);
    }
}

double timeRandomRead(mongoc_collection_t* collection, int64_t count)
{
    // Shared by all calls and seeded by default, so each run draws the same sequence of numbers.
    static std::mt19937_64 random;
    const Document key = makeKey(random() % count);
    return secondsFor([&] {
        // The driver sends the query when the first document is asked for, so the timed work has
        // to include mongoc_cursor_next.
        const Owner<mongoc_cursor_t, mongoc_cursor_destroy> cursor(
            mongoc_collection_find_with_opts(collection, key.get(), nullptr, nullptr));
        const bson_t* entity = nullptr;
        check(mongoc_cursor_next(cursor.get(), &entity), "A stored entity was not found");
    });
}

double peakMegabytes(int process)
{
    // Stops at the label, so the next word is the number. If the label is missing, the stream has
    // already failed, the extraction below fails too, and check throws.
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string word; status >> word && word != "VmHWM:";) {
    }
    double kibibytes = 0;
    check(static_cast<bool>(status >> kibibytes), "Cannot read the server's memory use");
    // The kernel's kB are 1,024 bytes: 250,000 of them make 256 MB.
    return kibibytes * 1024 / 1e6;
}

void measure()
{
    const bv::test::TestDatabase database;
    const Owner<mongoc_client_t, mongoc_client_destroy> client(mongoc_client_new(database.getUri().c_str()));
    // Creating the index also creates the collection, so it is in place before the first insert.
    const auto createCollection = [&](const std::string& name) {
        database.runCommand("Projects", R"({"createIndexes": ")" + name +
                                            R"(", "indexes": [{"key": {"EntityID": 1, "Version": 1}, "name": "id"}]})");
        return Collection(mongoc_client_get_collection(client.get(), "Projects", name.c_str()));
    };
    const Collection small = createCollection("small");
    insertThroughDriver(small.get(), smallCount);

    // Both sides take turns, so that other work on the machine slows them alike.
    Collection large;
    std::vector<double> plainInserts, serverInserts;
    for (const char* round : {"first", "second", "third"}) {
        const bv::ScratchFolder folder("bravine-benchmark");
        plainInserts.push_back(secondsFor([&] { insertIntoSqlite(folder.getPath() / "plain.sqlite"); }));
        // Replacing the owner frees only the driver's handle; the documents of the earlier round
        // stay on the server. The creation is not part of the measured time.
        large = createCollection(round);
        serverInserts.push_back(secondsFor([&] { insertThroughDriver(large.get(), largeCount); }));
    }
    std::vector<double> smallReads, largeReads;
    for (int round = 0; round < 10'000; ++round) {
        smallReads.push_back(timeRandomRead(small.get(), smallCount));
        largeReads.push_back(timeRandomRead(large.get(), largeCount));
    }

    std::printf("Read by ID and version: %.0f us among 1,000 documents, %.0f us among 1,000,000\n",
                median(smallReads) * 1e6, median(largeReads) * 1e6);
    std::printf("Insert 1,000,000 indexed documents: %.2f s through the driver, %.2f s straight into SQLite\n",
                median(serverInserts), median(plainInserts));
    std::printf("Peak memory of the server (target: under 256 MB): %.0f MB\n", peakMegabytes(database.getProcessId()));
    std::printf("Read ratio (target: at most 1.5): %.2f\n", median(largeReads) / median(smallReads));
    std::printf("Insert ratio (target: at most 2): %.2f\n", median(serverInserts) / median(plainInserts));
}

} // namespace

int main()
try {
    measure();
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}
