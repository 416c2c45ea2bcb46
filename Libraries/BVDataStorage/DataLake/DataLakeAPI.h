#pragma once

#include "BVDataStorage/Documents/DocumentAccess.h"

namespace DataStorageAPI {

/// One partition of a project's results: the collection named by the project's collection and a suffix.
class BV_DATA_STORAGE_EXPORT DataLakeAPI {
public:
    using View = bv::bson::View;

    DataLakeAPI(const std::string& collectionName, const std::string& suffix);

    /// Both throw for a document that is too large, and report other errors in the response. The builder is emptied
    /// unless it throws. No existence check is made, whatever the second argument says.
    DataStorageResponse insertDocumentToDataLakePartition(View document, bool checkForExistence, bool queue) const;
    DataStorageResponse insertDocumentToDataLakePartition(bv::bson::Builder& document, bool checkForExistence,
                                                          bool queue) const;

    /// The result is a JSON object with the array "Documents". A limit of zero or less means every match.
    DataStorageResponse searchInDataLakePartition(const std::string& filter, const std::string& projection,
                                                  int limit) const;
    DataStorageResponse searchInDataLakePartition(View filter, View projection, int limit) const;
    DataStorageResponse searchInDataLakePartition(View filter, const bv::mongo::FindOptions& options) const;

    /// Both throw when they fail.
    int64_t countInDataLakePartition(View filter) const { return getCollection().count(filter); }
    void flushQueuedData() const { m_base.FlushQueuedDocuments(); }

    const bv::mongo::Collection& getCollection() const { return m_base.getCollection(); }

private:
    DocumentAccess m_access;
    DocumentAccessBase m_base;
};

} // namespace DataStorageAPI
