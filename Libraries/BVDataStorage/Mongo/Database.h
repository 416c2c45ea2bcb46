#pragma once

#include "BVDataStorage/Mongo/Bucket.h"
#include "BVDataStorage/Mongo/Collection.h"

namespace bv::mongo {

/// A cheap handle of one database. Every operation throws mongo::Exception when it fails.
class BV_DATA_STORAGE_EXPORT Database {
public:
    Database(Client client, std::string name);

    const std::string& getName() const { return m_name; }

    Collection getCollection(std::string name) const { return {m_client, m_name, std::move(name)}; }
    /// Without a name, the default bucket of GridFS.
    Bucket getBucket(std::string name = "fs") const { return {m_client, m_name, std::move(name)}; }

    /// Returns the reply. One whose "ok" is not 1 is thrown, with its code.
    bson::Document runCommand(bson::View command) const;

    std::vector<std::string> listCollectionNames(bson::View filter = {}) const;
    bool hasCollection(std::string_view name) const;
    /// Throws with the code NamespaceExists when there is one of that name.
    void createCollection(std::string_view name) const;

private:
    Client m_client;
    std::string m_name;
};

} // namespace bv::mongo
