#pragma once

#include "BVDataStorage/Mongo/Collection.h"

#include <map>
#include <mutex>

namespace DataStorageAPI {

/// The documents of the process that wait to be inserted in bulk, each with its collection.
class WriteQueue {
public:
    static WriteQueue& instance();

    /// Returns the document's "_id", which is added where it is missing. Throws for a document that could never be
    /// inserted, since it would hold up all that follow it.
    bv::bson::Value add(const bv::mongo::Collection& collection, bv::bson::View document);

    /// Writes each collection's documents in order. When some fail, the other collections are still written and the
    /// first error is thrown. What was not written stays, except a document that is refused as a duplicate.
    void flush();

private:
    using Documents = std::vector<bv::bson::Document>;

    static void write(const bv::mongo::Collection& collection, Documents& documents);

    std::mutex m_mutex;
    std::map<std::pair<std::string, std::string>, Documents> m_pendingByDatabaseAndCollection;
};

} // namespace DataStorageAPI
