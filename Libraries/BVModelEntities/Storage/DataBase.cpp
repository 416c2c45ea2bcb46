/*
 * Reads, stores and deletes the entity documents of the project's collection, with a cache in
 * front of the reads by entity ID. A prefetch fills the cache from a few large queries, and
 * getDocument takes each document out again or else asks the server. Stores go out at once or,
 * while queueing is on, to a queue that has to be flushed. One mutex guards the settings and the
 * cache and is not held during a query. The connection has to be made and the collection name set
 * before documents are accessed.
 */
#include "BVModelEntities/Storage/DataBase.h"

#include "BVCore/Logging/Log.h"
#include "BVDataStorage/Connection/ConnectionAPI.h"
#include "BVDataStorage/Documents/DocumentAccess.h"
#include "BVDataStorage/Documents/DocumentManager.h"
#include "BVDataStorage/Files/UniqueFileName.h"
#include "BVModelEntities/Entity/EntityFactory.h"
#include "BVSystem/Exceptions/Exception.h"

#include <filesystem>
#include <set>

namespace {

using DataStorageAPI::c_entityIdKey;
using DataStorageAPI::c_projectsDatabase;
using DataStorageAPI::c_versionKey;
using DataStorageAPI::DocumentManager;

template <class Information>
EntityVersions toEntityVersions(const std::list<Information>& entities)
{
    EntityVersions versions;
    for (const Information& entity : entities)
        versions.emplace_back(entity.getEntityID(), entity.getEntityVersion());
    return versions;
}

/// Splits a list so that the filter for each piece stays far below the size limit of a document.
std::vector<EntityVersions> splitForQueries(EntityVersions entities)
{
    // With 250,000 entries this gives pieces of 100,000, 100,000 and 50,000. An empty list gives
    // no piece, so the callers send no query for it.
    constexpr size_t maxEntitiesPerQuery = 100'000;
    std::vector<EntityVersions> pieces;
    while (!entities.empty()) {
        const auto end = std::next(entities.begin(), std::min(entities.size(), maxEntitiesPerQuery));
        EntityVersions& piece = pieces.emplace_back();
        piece.splice(piece.end(), entities, entities.begin(), end);
    }
    return pieces;
}

/// Matches every listed document, and any that combines a listed ID with the version of another entry.
bv::bson::Document createWideFilter(const EntityVersions& entities)
{
    // For entity 1 at version 10 and entity 2 at version 20, the filter also matches entity 1 at
    // version 20, so a caller has to check the pairs. Sets keep repeated values out of the filter.
    std::set<bv::UID> ids;
    std::set<bv::UID> versions;
    for (const auto& [id, version] : entities) {
        ids.insert(id);
        versions.insert(version);
    }
    return bv::bson::document(c_entityIdKey, bv::bson::document("$in", ids), c_versionKey,
                              bv::bson::document("$in", versions));
}

/// Absent only when nothing matches: a read that fails must not pass for a document that does not exist.
std::optional<bv::bson::Document> requireAnswer(const DataStorageAPI::DataStorageResponse& response,
                                                const std::string& what)
{
    // Absence is also reported as a failure and is told apart only by its message.
    if (!response.getSuccess() && response.getMessage() != DataStorageAPI::DocumentAccess::notFoundMessage)
        throw bv::RuntimeException("The document of " + what + " could not be read: " + response.getMessage());
    return response.getBsonResult();
}

bool appendFound(const std::optional<bv::bson::Document>& document, bv::bson::Builder& result)
{
    if (document)
        result.append(DataBase::foundKey, *document);
    return document.has_value();
}

} // namespace

DataBase& DataBase::instance()
{
    // Never destroyed: detached threads may still use it while the process ends.
    static auto* dataBase = new DataBase;
    return *dataBase;
}

std::string DataBase::get(const std::string& setting) const
{
    // The reference only names a member of this object; the lock covers the copying of its text.
    // The mutex is not recursive, so this must not be called with it held.
    const std::lock_guard lock(m_mutex);
    return setting;
}

void DataBase::set(std::string& setting, const std::string& value)
{
    const std::lock_guard lock(m_mutex);
    setting = value;
}

void DataBase::setUserCredentials(const std::string& userName, const std::string& password)
{
    set(m_userName, userName);
    set(m_userPassword, password);
}

bv::mongo::Collection DataBase::getCollection() const
{
    return DataStorageAPI::ConnectionAPI::getInstance().getCollection(c_projectsDatabase, getCollectionName());
}

bool DataBase::initializeConnection(const std::string& address)
{
    if (m_connected)
        return true;
    // A failure here leaves m_connected false, so a later call tries again.
    try {
        DataStorageAPI::ConnectionAPI::establishConnection(address, getUserName(), getUserPassword());
        if (!DataStorageAPI::ConnectionAPI::getInstance().checkServerIsRunning())
            return false;
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return false;
    }
    setDataBaseServerURL(address);
    m_connected = true;
    return true;
}

void DataBase::createIndexIfNecessary()
{
    // Serves the lookups by ID and version. The indexes belong to the collection that is set now,
    // so each project needs its own call.
    getCollection().createIndex(bv::bson::document(c_entityIdKey, 1, c_versionKey, 1));
    // Without this one, every undo would search all documents of the project for a model state.
    getCollection().createIndex(bv::bson::document(schemaTypeKey, 1, c_versionKey, 1));
}

void DataBase::setWritingQueueEnabled(bool enabled)
{
    // The exchange tells whether this call made the change, so switching off twice flushes once.
    // The flag is already off during the flush: stores that start then no longer queue. If the
    // flush throws, another switch-off does nothing, and flushWritingQueue has to be called to try
    // again.
    if (m_queueWriting.exchange(enabled) && !enabled)
        flushWritingQueue();
}

void DataBase::flushWritingQueue()
{
    DataStorageAPI::DocumentAccessBase(c_projectsDatabase, getCollectionName()).FlushQueuedDocuments();
}

std::string DataBase::storeDataItem(bv::bson::Builder& document)
{
    // The keys come from the document itself; a missing one reads as 0.
    const bv::UID entityID = getIntFromView(document.getView(), c_entityIdKey);
    const bv::UID version = getIntFromView(document.getView(), c_versionKey);
    try {
        const auto response = DocumentManager::InsertDocumentToDatabaseOrFileStorage(
            entityID, version, getCollectionName(), document, false, m_queueWriting);
        if (response.getSuccess())
            return response.getResult();
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
    }
    BV_LOG_ERROR("Failed to insert document");
    return {};
}

std::string DataBase::storePlainDataItem(bv::bson::Builder& document)
{
    const auto response = DataStorageAPI::DocumentAccess(c_projectsDatabase, getCollectionName())
                              .InsertDocumentToDatabase(document.extract(), m_queueWriting);
    if (response.getSuccess())
        return response.getResult();
    BV_LOG_ERROR("Failed to insert plain document");
    return {};
}

void DataBase::prefetchDocumentsFromStorage(const EntityVersions& entities)
{
    // Taken before the lock, since getCollectionName locks the same mutex. The one name then
    // serves both the query and the cache keys, even if another thread changes the setting
    // meanwhile.
    const std::string collectionName = getCollectionName();
    // A set drops repeated requests and lets the loop below test pairs exactly.
    std::set<EntityVersions::value_type> wanted;
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [id, version] : entities) {
            if (!m_prefetched.contains({id, version, collectionName}))
                wanted.emplace(id, version);
        }
    }
    if (wanted.empty())
        return;

    const DataStorageAPI::DocumentAccessBase access(c_projectsDatabase, collectionName);
    size_t count = 0;
    for (const EntityVersions& piece : splitForQueries({wanted.begin(), wanted.end()})) {
        for (const bv::bson::Document& document : access.getCollection().find(createWideFilter(piece))) {
            const bv::UID id = document[c_entityIdKey].getUInt64();
            const bv::UID version = document[c_versionKey].getUInt64();
            // Drops the chance combinations that createWideFilter lets through.
            if (!wanted.contains({id, version}))
                continue;
            // A damaged document is left to fail its own read, not those of the others.
            const bv::bson::Element insertType = document[DataStorageAPI::c_insertTypeKey];
            // A document that is not entirely in the collection has to come through
            // DocumentManager, so it is left to getDocument.
            if (!insertType.isInteger() || insertType.getInt64() != DocumentManager::InCollection) {
                BV_LOG_DETAILED("Document not prefetched, since it is not entirely stored in data base");
                continue;
            }
            // Locked for each document, so other threads do not wait for the server.
            const std::lock_guard lock(m_mutex);
            m_prefetched.try_emplace({id, version, collectionName}, document);
            ++count;
        }
    }
    BV_LOG_DETAILED("Number of prefetched documents: " << count);
}

void DataBase::prefetchDocumentsFromStorage(const std::list<bv::EntityInformation>& entities)
{
    prefetchDocumentsFromStorage(toEntityVersions(entities));
}

void DataBase::prefetchDocumentsFromStorage(const std::list<bv::BasicEntityInformation>& entities)
{
    prefetchDocumentsFromStorage(toEntityVersions(entities));
}

void DataBase::removePrefetchedDocument(bv::UID entityID)
{
    const std::lock_guard lock(m_mutex);
    // Keys sort by ID first, then version and collection, so this finds the first entry of the ID,
    // and the loop takes its versions in all collections: for entity 7 at versions 3 and 5 it
    // erases both and stops at entity 8.
    auto entry = m_prefetched.lower_bound({entityID, 0, {}});
    while (entry != m_prefetched.end() && std::get<0>(entry->first) == entityID)
        entry = m_prefetched.erase(entry);
}

std::optional<bv::bson::Document> DataBase::getDocument(bv::UID entityID, bv::UID version)
{
    const std::string collectionName = getCollectionName();
    {
        const std::lock_guard lock(m_mutex);
        // Extracting removes the entry, so a second read of the same version goes to the server
        // unless it is prefetched again.
        if (const auto prefetched = m_prefetched.extract({entityID, version, collectionName}))
            return prefetched.mapped();
    }
    return requireAnswer(
        DocumentManager::GetDocument(collectionName, {{c_entityIdKey, entityID}, {c_versionKey, version}}),
        "entity " + std::to_string(entityID) + " at version " + std::to_string(version));
}

std::unique_ptr<EntityBase> DataBase::getEntityFromEntityIDandVersion(bv::UID entityID, bv::UID version)
{
    const std::optional<bv::bson::Document> document = getDocument(entityID, version);
    return document ? EntityFactory::instance().restore(*document) : nullptr;
}

bool DataBase::getDocumentFromEntityIDandVersion(bv::UID entityID, bv::UID version, bv::bson::Builder& result)
{
    return appendFound(getDocument(entityID, version), result);
}

bool DataBase::getDocumentFromObjectID(const std::string& objectID, bv::bson::Builder& result)
{
    // The cache is keyed by entity ID and version, so this read goes past it.
    return appendFound(
        requireAnswer(DocumentManager::GetDocument(getCollectionName(), {{"_id", bv::bson::ObjectId(objectID)}}),
                      "object " + objectID),
        result);
}

bool DataBase::getAllDocumentsFromFilter(const std::map<std::string, bv::bson::Value>& filter,
                                         const std::vector<std::string>& memberNames, bv::bson::Builder& result)
{
    using DataStorageAPI::QueryBuilder;
    try {
        bv::mongo::Cursor found =
            getCollection().find(QueryBuilder::GenerateFilterQuery(filter),
                                 {.projection = QueryBuilder::GenerateSelectQuery(memberNames, true)});
        // The cursor is read to its end before anything is appended, so a failure on the way
        // leaves the result untouched. No match is still a success, with an empty array.
        result.append(foundKey, found.toVector());
        return true;
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return false;
    }
}

void DataBase::deleteDocuments(const EntityVersions& entities)
{
    // Unlike a prefetch this needs exact pairs, because createWideFilter would also delete other
    // versions. An empty list must not get as far as the query, since MongoDB rejects an empty
    // $or; splitForQueries gives no piece for it.
    for (const EntityVersions& piece : splitForQueries(entities)) {
        bv::bson::ArrayBuilder filters;
        for (const auto& [id, version] : piece) {
            removePrefetchedDocument(id);
            filters.append(bv::bson::document(c_entityIdKey, id, c_versionKey, version));
        }
        getCollection().deleteMany(bv::bson::document("$or", filters));
    }
}

std::string DataBase::getTmpFileName()
{
    try {
        return DataStorageAPI::UniqueFileName::GetUniqueFilePathUsingDirectory(std::filesystem::temp_directory_path(),
                                                                               ".dat");
    } catch (const std::exception& error) {
        BV_LOG_ERROR(error.what());
        return {};
    }
}

int64_t DataBase::getIntFromView(bv::bson::View document, std::string_view key, int64_t fallback)
{
    const bv::bson::Element member = document[key];
    if (member.isInteger())
        return member.getInt64();
    // An absent member gives the fallback silently; only a wrong type is logged.
    if (member)
        BV_LOG_ERROR("Invalid value type");
    return fallback;
}

// The iterator must point at an element, not at the end.
int64_t DataBase::getIntFromArrayViewIterator(const bv::bson::View::Iterator& entry)
{
    if (entry->isInteger())
        return entry->getInt64();
    BV_LOG_ERROR("Invalid value type");
    return 0;
}
