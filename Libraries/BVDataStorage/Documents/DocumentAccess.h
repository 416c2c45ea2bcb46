#pragma once

#include "BVDataStorage/Documents/DataStorageResponse.h"
#include "BVDataStorage/Documents/DocumentAccessBase.h"

namespace DataStorageAPI {

/// Access to one collection that logs its errors and reports them in the response instead of throwing.
class BV_DATA_STORAGE_EXPORT DocumentAccess {
public:
    using View = bv::bson::View;

    /// The message of a read that matched nothing, as opposed to one that failed.
    static constexpr char notFoundMessage[] = "Data not found!";

    DocumentAccess(const std::string& databaseName, const std::string& collectionName);

    /// The result is the object ID. Only a text that does not convert throws.
    DataStorageResponse InsertDocumentToDatabase(View document, bool queue) const;
    DataStorageResponse InsertDocumentToDatabase(const std::string& json, bool queue) const;
    DataStorageResponse InsertMultipleDocumentsToDatabase(const std::vector<std::string>& jsonTexts) const;

    /// Fails with `notFoundMessage` when nothing matches.
    DataStorageResponse GetDocument(View filter, View projection) const;
    DataStorageResponse GetDocument(const std::string& filter, const std::string& projection) const;

    /// The result is a JSON object with the array "Documents". A limit of zero or less means every match.
    DataStorageResponse GetAllDocuments(View filter, const bv::mongo::FindOptions& options) const;
    DataStorageResponse GetAllDocuments(View filter, View projection, View sort, int limit) const;
    DataStorageResponse GetAllDocuments(View filter, View projection, int limit) const;
    DataStorageResponse GetAllDocuments(const std::string& filter, const std::string& projection, int limit) const;

    /// Succeeds also when nothing matches.
    DataStorageResponse DeleteDocument(View filter) const;

private:
    template <class... Query>
    DataStorageResponse findOne(const Query&... query) const;
    template <class... Query>
    DataStorageResponse findAll(const Query&... query) const;

    DocumentAccessBase m_base;
};

} // namespace DataStorageAPI
