#include "BVDataStorage/DataLake/DataLakeAPI.h"

#include "BVDataStorage/Bson/Json.h"
#include "BVDataStorage/Connection/StorageNames.h"
#include "BVDataStorage/Documents/DocumentManager.h"

using namespace bv;

namespace DataStorageAPI {

DataLakeAPI::DataLakeAPI(const std::string& collectionName, const std::string& suffix)
    : m_access(c_projectsDatabase, collectionName + suffix), m_base(c_projectsDatabase, collectionName + suffix)
{}

DataStorageResponse DataLakeAPI::insertDocumentToDataLakePartition(View document, bool, bool queue) const
{
    if (document.getByteCount() > DocumentManager::MaxDocumentLength) {
        throw std::runtime_error("The result collection does not support documents with a size larger then " +
                                 std::to_string(DocumentManager::MaxDocumentLength));
    }
    return m_access.InsertDocumentToDatabase(document, queue);
}

DataStorageResponse DataLakeAPI::insertDocumentToDataLakePartition(bson::Builder& document, bool checkForExistence,
                                                                   bool queue) const
{
    DataStorageResponse response = insertDocumentToDataLakePartition(document.getView(), checkForExistence, queue);
    document.clear();
    return response;
}

DataStorageResponse DataLakeAPI::searchInDataLakePartition(const std::string& filter, const std::string& projection,
                                                           int limit) const
{
    return searchInDataLakePartition(bson::fromJson(filter), bson::fromJson(projection), limit);
}

DataStorageResponse DataLakeAPI::searchInDataLakePartition(View filter, View projection, int limit) const
{
    return m_access.GetAllDocuments(filter, projection, limit);
}

DataStorageResponse DataLakeAPI::searchInDataLakePartition(View filter, const mongo::FindOptions& options) const
{
    return m_access.GetAllDocuments(filter, options);
}

} // namespace DataStorageAPI
