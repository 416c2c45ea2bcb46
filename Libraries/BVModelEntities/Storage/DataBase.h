#pragma once

#include "BVDataStorage/Bson/Value.h"
#include "BVModelEntities/Entity/EntityInformation.h"
#include "BVModelEntities/Entity/EntityVersions.h"
#include "BVModelEntities/Geometry/Geometry.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>

namespace bv::mongo {
class Collection;
}

/// The process's access to the entity documents of the open project. Any thread may use it.
class BV_MODEL_ENTITIES_EXPORT DataBase {
public:
    /// The member of every document that names its class.
    static constexpr char schemaTypeKey[] = "SchemaType";
    /// The member under which the reads that fill a builder put their result.
    static constexpr char foundKey[] = "Found";

    static DataBase& instance();

    std::string getDataBaseServerURL() const { return get(m_serverURL); }
    void setDataBaseServerURL(const std::string& address) { set(m_serverURL, address); }
    std::string getUserName() const { return get(m_userName); }
    std::string getUserPassword() const { return get(m_userPassword); }
    void setUserCredentials(const std::string& userName, const std::string& password);
    int32_t getSiteID() const { return 0; }
    std::string getSiteIDString() const { return get(m_siteIDString); }
    void setSiteIDString(const std::string& siteID) { set(m_siteIDString, siteID); }

    /// The project's collection in the database "Projects". Queued and prefetched documents keep to their own.
    std::string getCollectionName() const { return get(m_collectionName); }
    void setCollectionName(const std::string& name) { set(m_collectionName, name); }
    /// Needs "BVDataStorage/Mongo/Collection.h".
    bv::mongo::Collection getCollection() const;

    /// Logs in with the credentials that are set. After one success it returns true whatever the address.
    bool initializeConnection(const std::string& address);
    void createIndexIfNecessary();

    /// While it is on, stores only queue their documents. Switching it off flushes.
    void setWritingQueueEnabled(bool enabled);
    bool isQueueWritingEnabled() const { return m_queueWriting; }
    /// Throws when a document cannot be written; it then stays queued.
    void flushWritingQueue();

    /// Both return the object ID of the document, or log an error and return an empty text. An entity document may have
    /// any size; a plain one is stored as it is, and the reads by ID cannot return it.
    std::string storeDataItem(bv::bson::Builder& document);
    std::string storePlainDataItem(bv::bson::Builder& document);

    /// Fetches the documents in one query. Each then serves one read from memory.
    void prefetchDocumentsFromStorage(const EntityVersions& entities);
    void prefetchDocumentsFromStorage(const std::list<bv::EntityInformation>& entities);
    void prefetchDocumentsFromStorage(const std::list<bv::BasicEntityInformation>& entities);
    void removePrefetchedDocument(bv::UID entityID);

    /// Empty when the document does not exist. Throws when the server or a file of a large document fails.
    std::optional<bv::bson::Document> getDocument(bv::UID entityID, bv::UID version);
    /// A free-standing entity; null when there is no such document or class.
    std::unique_ptr<EntityBase> getEntityFromEntityIDandVersion(bv::UID entityID, bv::UID version);

    /// These append "Found" to the result when they succeed: one document, or for a filter an array of documents that
    /// are reduced to the named members, if there are any.
    bool getDocumentFromEntityIDandVersion(bv::UID entityID, bv::UID version, bv::bson::Builder& result);
    bool getDocumentFromObjectID(const std::string& objectID, bv::bson::Builder& result);
    bool getAllDocumentsFromFilter(const std::map<std::string, bv::bson::Value>& filter,
                                   const std::vector<std::string>& memberNames, bv::bson::Builder& result);

    void deleteDocuments(const EntityVersions& entities);

    /// The path of a new, empty temporary file, which the caller removes; empty when none can be made.
    static std::string getTmpFileName();

    /// These read either integer width. A member of another type is logged, and gives the fallback or 0.
    static int64_t getIntFromView(bv::bson::View document, std::string_view key, int64_t fallback = 0);
    static int64_t getIntFromArrayViewIterator(const bv::bson::View::Iterator& entry);

    template <class Records>
    static void readBSON(bv::bson::View document, Records& records)
    {
        Geometry::readBSON(document, records);
    }

private:
    /// Entity ID, version and collection.
    using CacheKey = std::tuple<bv::UID, bv::UID, std::string>;

    DataBase() = default;

    std::string get(const std::string& setting) const;
    void set(std::string& setting, const std::string& value);

    mutable std::mutex m_mutex;
    std::map<CacheKey, bv::bson::Document> m_prefetched;
    std::string m_collectionName;
    std::string m_serverURL;
    std::string m_siteIDString;
    std::string m_userName;
    std::string m_userPassword;
    std::atomic<bool> m_connected = false;
    std::atomic<bool> m_queueWriting = false;
};
