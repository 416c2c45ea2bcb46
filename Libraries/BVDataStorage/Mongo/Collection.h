#pragma once

#include "BVDataStorage/Bson/Value.h"
#include "BVDataStorage/Mongo/Client.h"
#include "BVDataStorage/Mongo/Cursor.h"
#include "BVDataStorage/Mongo/FindOptions.h"

namespace bv::mongo {

struct UpdateResult {
    int64_t matched = 0;
    int64_t modified = 0;
    int64_t upserted = 0;
};

/// Whether an update that matches nothing inserts a document.
enum class Upsert { No, Yes };

/// A cheap handle of one collection. Every operation throws mongo::Exception when it fails.
class BV_DATA_STORAGE_EXPORT Collection {
public:
    Collection(Client client, std::string databaseName, std::string name);

    const std::string& getName() const { return m_name; }
    const std::string& getDatabaseName() const { return m_databaseName; }

    /// Returns the document's "_id", which is a new object ID unless it had one.
    bson::Value insertOne(bson::View document) const;
    /// Inserts in order and stops at the first failure; the exception's reply then has the "insertedCount".
    void insertMany(std::span<const bson::Document> documents) const;
    /// Throws for a document that no insert would accept, such as one that is too large or has an empty key.
    static void checkInsertable(bson::View document);

    Cursor find(bson::View filter = {}, const FindOptions& options = {}) const;
    std::optional<bson::Document> findOne(bson::View filter = {}, FindOptions options = {}) const;
    int64_t count(bson::View filter = {}) const;
    /// The different values of a member among the matching documents.
    bson::Array distinct(std::string_view key, bson::View filter = {}) const;
    /// Runs the stages at once, also when the cursor is not read.
    Cursor aggregate(bson::ArrayView stages) const;

    UpdateResult updateOne(bson::View filter, bson::View update, Upsert upsert = Upsert::No) const;
    UpdateResult updateMany(bson::View filter, bson::View update) const;
    UpdateResult replaceOne(bson::View filter, bson::View replacement, Upsert upsert = Upsert::No) const;

    /// Both return the number of deleted documents.
    int64_t deleteOne(bson::View filter) const;
    int64_t deleteMany(bson::View filter) const;

    /// The options are the server's, such as {"unique": true}. An equal index that exists already is no error.
    void createIndex(bson::View keys, bson::View options = {}) const;
    std::vector<bson::Document> listIndexes() const;

    /// A collection that does not exist is no error.
    void drop() const;

private:
    class Opened;

    Client m_client;
    std::string m_databaseName;
    std::string m_name;
};

} // namespace bv::mongo
