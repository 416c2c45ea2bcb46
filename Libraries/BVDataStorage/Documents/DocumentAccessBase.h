#pragma once

#include "BVDataStorage/Mongo/Collection.h"

namespace DataStorageAPI {

/// Access to one collection over the process's connection. Errors are thrown as bv::mongo::Exception, and JSON texts
/// that do not convert as bv::bson::Exception. A limit of zero or less means every match.
class BV_DATA_STORAGE_EXPORT DocumentAccessBase {
public:
    using View = bv::bson::View;
    using Document = bv::bson::Document;

    DocumentAccessBase(const std::string& databaseName, const std::string& collectionName);

    /// Returns the object ID as text. A queued document is written by the next FlushQueuedDocuments of the process.
    std::string InsertDocument(View document, bool queue) const;
    std::string InsertDocument(const std::string& json, bool queue) const;

    /// Both return the number of inserted documents.
    size_t InsertMultipleDocument(const std::vector<Document>& documents) const;
    size_t InsertMultipleDocument(const std::vector<std::string>& jsonTexts) const;

    /// Writes every queued document of the process into the collection for which it was queued. What could not be
    /// written stays queued, unless it was refused as a duplicate.
    void FlushQueuedDocuments() const;

    std::optional<Document> GetDocument(View filter, View projection, View sort = {}) const;
    std::optional<Document> GetDocument(const std::string& filter, const std::string& projection) const;

    bv::mongo::Cursor GetAllDocument(View filter, const bv::mongo::FindOptions& options) const;
    bv::mongo::Cursor GetAllDocument(View filter, View projection, View sort, int limit) const;
    bv::mongo::Cursor GetAllDocument(View filter, View projection, int limit) const;
    bv::mongo::Cursor GetAllDocument(const std::string& filter, const std::string& projection, int limit) const;

    /// Deletes the first match. All forms of deleting return the number of deleted documents.
    int64_t DeleteDocument(View filter) const;
    int64_t DeleteDocument(const std::string& filter) const;
    int64_t DeleteDocuments(View filter) const;
    int64_t DeleteMultipleDocument(View filter) const { return DeleteDocuments(filter); }
    int64_t DeleteMultipleDocument(const std::string& filter) const;

    const bv::mongo::Collection& getCollection() const { return m_collection; }

private:
    bv::mongo::Collection m_collection;
};

} // namespace DataStorageAPI
